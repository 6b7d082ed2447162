#pragma once

// What nearly every screen needs of the host.
#include "base/scope.h"
#include "host/director.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "host/scene/color_layer.h"
#include "host/scene/label.h"
#include "host/scene/progress_bar.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"
