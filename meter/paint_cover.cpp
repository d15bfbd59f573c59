/*
 * These stages have empty bodies, so the canvas passes through them unchanged.
 */
#include "meter/meter.h"

void TMeter::PaintCover(TCanvas&) {}

void TMeter::PaintAnchor(TCanvas&) {}

void TMeter::PaintHighLamp(TCanvas&) {}

void TMeter::PaintLowLamp(TCanvas&) {}

void TMeter::PaintFrame(TCanvas&) {}
