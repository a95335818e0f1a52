#include "app/program.h"

int main(int argc, char** argv) { return kivo::RunKivo(argc, argv); }
