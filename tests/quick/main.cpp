// The QML tests of the MeterGauge item (Qt Quick Test). The module is registered by the
// library linked in; the tests reach C++ through the context property `probe`.
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "gauge_probe.h"
#include "torvane/quick/meter_gauge.h"

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        torvane::RegisterQmlModule();
        engine->rootContext()->setContextProperty("probe", &Probe);
    }

private:
    torvane::GaugeProbe Probe;
};

QUICK_TEST_MAIN_WITH_SETUP(meter_gauge, Setup)

#include "main.moc"
