// A panel of three gauges in a Qt Quick window (Main.qml): one follows a slider, one a
// sine driven by a timer, and one is set with the right mouse button held over its dial.
//
//   quick-panel                      the window
//   quick-panel --screenshot FILE    show the window, write a picture of it to FILE, exit
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

#include <torvane/meter/model/meter_model.h>
#include <torvane/quick/meter_gauge.h>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype shot = args.indexOf("--screenshot");
    if (shot >= 0 && shot + 1 >= args.size()) {
        std::fprintf(stderr, "quick-panel: --screenshot needs a file name\n");
        return 2;
    }

    torvane::RegisterQmlModule();
    QQmlApplicationEngine engine;
    engine.load(QUrl("qrc:/Main.qml"));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;

    // What QML does not show as properties is one call away through the gauge's model:
    // here the coloured scale bands and the low lamp.
    for (auto* gauge : window->findChildren<torvane::MeterGauge*>("panelGauge")) {
        gauge->meter().SetScaleBkWidth(8);
        gauge->meter().SetScaleBkVisible(true);
        gauge->meter().SetLimWatchLowOn(true);
    }

    if (shot >= 0) {
        const QString file = args[shot + 1];
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window, file] {
            if (!window->grabWindow().save(file)) {
                std::fprintf(stderr, "quick-panel: cannot write %s\n", qPrintable(file));
                QCoreApplication::exit(1);
                return;
            }
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
