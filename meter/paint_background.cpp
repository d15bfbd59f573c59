/*
 * Both stages have empty bodies and leave the canvas as they got it.
 */
#include "meter/meter.h"

void TMeter::PaintBackground(TCanvas&) {}

void TMeter::PaintScaleBands(TCanvas&, const TPaintAngles&) {}
