// A panel of three meters in a Qt window: one follows a slider, one a sine driven by a
// timer, and one is set with the right mouse button held down over its dial. The meters'
// theme is "auto": the "Dark" box switches the window's palette, and the meters follow it.
//
//   qt-panel                      the window
//   qt-panel --dark               the window, dark from the start
//   qt-panel --screenshot FILE    show the window, write a picture of it to FILE, exit
#include <QApplication>
#include <QCheckBox>
#include <QPalette>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>

#include <torvane/meter/model/meter_model.h>
#include <torvane/qt/meter_widget.h>

using torvane::TorvaneMeterWidget;

namespace {

TorvaneMeterWidget* MakeMeter(const QString& caption, QWidget* parent)
{
    auto* meter = new TorvaneMeterWidget(parent);
    meter->setMinimum(-100);
    meter->setMaximum(100);
    meter->setThresholdLow(-60);
    meter->setThresholdHigh(60);
    meter->setMeterLayout(TorvaneMeterWidget::Circ270);
    meter->setCaption(caption);
    // Coloured bands and the low lamp, through the meter's model.
    meter->meter().SetScaleBkWidth(8);
    meter->meter().SetScaleBkVisible(true);
    meter->meter().SetLimWatchLowOn(true);
    meter->setMinimumSize(220, 160);
    meter->setTheme("auto");
    return meter;
}

// A dark palette of the window's roles; the light one is the style's own.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(37, 37, 38));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(45, 45, 48));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(38, 79, 140));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype shot = args.indexOf("--screenshot");
    if (shot >= 0 && shot + 1 >= args.size()) {
        std::fprintf(stderr, "qt-panel: --screenshot needs a file name\n");
        return 2;
    }

    QWidget window;
    window.setWindowTitle("Torvane panel");
    auto* grid = new QGridLayout(&window);

    auto* sliderMeter = MakeMeter("slider", &window);
    auto* slider = new QSlider(Qt::Horizontal, &window);
    slider->setRange(-100, 100);
    QObject::connect(slider, &QSlider::valueChanged, sliderMeter, &TorvaneMeterWidget::setValue);
    slider->setValue(35);

    auto* sineMeter = MakeMeter("sine", &window);
    auto* timer = new QTimer(&window);
    double phase = 0.8;
    QObject::connect(timer, &QTimer::timeout, sineMeter, [&phase, sineMeter] {
        phase += 0.05;
        sineMeter->setValue(90 * std::sin(phase));
    });
    sineMeter->setValue(90 * std::sin(phase));
    timer->start(40);

    auto* mouseMeter = MakeMeter("mouse", &window);
    auto* mouseHint = new QLabel("Hold the right button over the dial", &window);
    QObject::connect(mouseMeter, &TorvaneMeterWidget::mouseMoveInMeter, mouseHint,
                     [mouseHint](bool withinRange, double value, Qt::MouseButtons, Qt::KeyboardModifiers) {
                         mouseHint->setText(withinRange ? QString("Pointer at %1").arg(value, 0, 'f', 1)
                                                        : QString("Outside the scale"));
                     });
    mouseMeter->setValue(-75);

    auto* lamps = new QLabel(&window);
    for (auto* meter : {sliderMeter, sineMeter, mouseMeter}) {
        QObject::connect(meter, &TorvaneMeterWidget::overflow, lamps,
                         [lamps, meter] { lamps->setText(meter->caption() + ": above the high threshold"); });
        QObject::connect(meter, &TorvaneMeterWidget::underflow, lamps,
                         [lamps, meter] { lamps->setText(meter->caption() + ": below the low threshold"); });
    }

    grid->addWidget(sliderMeter, 0, 0);
    grid->addWidget(sineMeter, 0, 1);
    grid->addWidget(mouseMeter, 0, 2);
    grid->addWidget(slider, 1, 0);
    grid->addWidget(new QLabel("A timer moves this one", &window), 1, 1);
    grid->addWidget(mouseHint, 1, 2);
    grid->addWidget(lamps, 2, 0, 1, 2);

    auto* darkBox = new QCheckBox("Dark", &window);
    const QPalette light = window.palette();
    QObject::connect(darkBox, &QCheckBox::toggled, &window,
                     [&window, light](bool dark) { window.setPalette(dark ? DarkPalette() : light); });
    darkBox->setChecked(args.contains("--dark"));
    grid->addWidget(darkBox, 2, 2);
    window.resize(780, 280);
    window.show();

    if (shot >= 0) {
        const QString file = args.at(shot + 1);
        QTimer::singleShot(200, &window, [&window, file] {
            if (!window.grab().save(file)) {
                std::fprintf(stderr, "qt-panel: cannot write '%s'\n", qPrintable(file));
                QApplication::exit(1);
                return;
            }
            QApplication::quit();
        });
    }
    return app.exec();
}
