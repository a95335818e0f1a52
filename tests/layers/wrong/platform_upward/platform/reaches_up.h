#pragma once
// A planted fault for the layers test: the system layer reaching up into the scene.

#include "scene/scene_table.h"
