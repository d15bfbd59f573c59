// The analogue meter and everything a program needs to place it and draw it: the meter's
// model (its values and rules) and renderer (which draws a model onto any bitmap), the
// control that binds them to a form, forms and their controls, bitmaps and canvases,
// stored descriptions and the property registry, and the glider that moves a needle smoothly.
#pragma once

#include "torvane/host/controls/drag_manager.h"
#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/mouse_router.h"
#include "torvane/host/controls/published.h"
#include "torvane/host/graphics/png_writer.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/meter/glide/meter_glider.h"
#include "torvane/meter/glide/needle_glide.h"
#include "torvane/meter/theme/meter_themes.h"
#include "torvane/version.h"
