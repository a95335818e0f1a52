#pragma once
// A scene header that reaches up into the viewer: the layers check must refuse it.

#include "viewer/app_state.h"
