/*
 * Defines needle painting with an empty body, so the canvas stays untouched.
 */
#include "meter/meter.h"

void TMeter::PaintNeedles(TCanvas&, const TPaintAngles&) {}
