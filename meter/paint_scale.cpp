/*
 * Scale and caption painting both have empty bodies and draw nothing.
 */
#include "meter/meter.h"

void TMeter::PaintScale(TCanvas&, const TPaintAngles&) {}

void TMeter::PaintCaption(TCanvas&) {}
