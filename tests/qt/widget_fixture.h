#pragma once
// A widget shown on the offscreen platform, the device pixel ratio the run expects, and
// the same meter drawn headlessly by the control on a form of its own for comparison.
#include <QImage>
#include <QTest>
#include <QtMath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/meter.h"
#include "torvane/qt/meter_widget.h"

namespace torvane {

// The ratio this run is made for (TORVANE_EXPECT_RATIO, set with QT_SCALE_FACTOR), 1 by
// default.
inline qreal ExpectedRatio()
{
    bool ok = false;
    const qreal ratio = qEnvironmentVariable("TORVANE_EXPECT_RATIO").toDouble(&ok);
    return ok ? ratio : 1.0;
}

using MeterSettings = std::function<void(TMeterModel&)>;

// The demonstration-like settings the picture and mouse tests use: a 300-degree dial from
// -120 to 120 with thresholds -20 and 50, coloured bands and a caption.
inline void DemoSettings(TMeterModel& m)
{
    m.SetMeterMinValue(-120);
    m.SetMeterMaxValue(120);
    m.SetThresholdLow(-20);
    m.SetThresholdHigh(50);
    m.SetLimWatchLowOn(false);
    m.SetScaleBkWidth(8);
    m.SetScaleBkVisible(true);
    m.SetCaption("kPa");
    m.SetMeterLayout(mlCirc300);
}

class ShownWidget : public ::testing::Test {
protected:
    void Show(int width, int height, const MeterSettings& settings = DemoSettings)
    {
        Widget = std::make_unique<TorvaneMeterWidget>();
        Widget->resize(width, height);
        Widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget.get()));
        if (settings)
            settings(Widget->meter());
    }

    std::unique_ptr<TorvaneMeterWidget> Widget;
};

// The meter drawn as a program draws it on a form of its own at device scale `scale`,
// the meter at `phase` of the form (where a host draws it, TMeterPicture::Phase), sized
// before `settings` are written; the meter's device pixels on the form as an image.
inline QImage HeadlessPicture(QSize meterSize, const MeterSettings& settings, double scale = 1, QPoint phase = {})
{
    TForm form(nullptr);
    TMeter meter(nullptr);
    meter.SetParent(&form);
    form.SetScale(scale);
    form.SetBounds(0, 0, phase.x() + meterSize.width(), phase.y() + meterSize.height());
    meter.SetBounds(phase.x(), phase.y(), meterSize.width(), meterSize.height());
    if (settings)
        settings(meter.Model());
    form.PaintAll();
    const TBitmap& pixels = *form.Surface();
    const int left = DeviceLength(phase.x(), scale);
    const int top = DeviceLength(phase.y(), scale);
    QImage image(pixels.Width() - left, pixels.Height() - top, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | pixels.PixelWord(left + x, top + y));
    return image;
}

// A widget on a screen of any device pixel ratio, fractional ones included: Qt asks the
// widget itself for its ratio (devicePixelRatioF, grab, the paint event's painter), so
// setting Ratio stands in for a move to a screen of that ratio.
class RatioWidget : public TorvaneMeterWidget {
public:
    qreal Ratio = 1;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        if (metric == PdmDevicePixelRatio)
            return qCeil(Ratio);
        if (metric == PdmDevicePixelRatioScaled)
            return qRound(Ratio * devicePixelRatioFScale());
        return TorvaneMeterWidget::metric(metric);
    }
};

}  // namespace torvane
