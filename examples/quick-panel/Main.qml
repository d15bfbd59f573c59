// Three gauges: one bound to a slider, one to a sine stepped by a timer (gliding with the
// meter's own easing), one set by dragging with the right mouse button over its dial.
import QtQuick
import QtQuick.Controls
import Torvane

Window {
    width: 720
    height: 215
    visible: true
    color: "#f0f0f0"
    title: "Torvane Quick panel"

    Row {
        x: 8
        y: 8
        spacing: 8

        Column {
            spacing: 4
            MeterGauge {
                id: sliderGauge
                objectName: "panelGauge"
                width: 228
                height: 170
                minimum: -100
                maximum: 100
                thresholdLow: -60
                thresholdHigh: 60
                meterLayout: MeterGauge.Circ270
                caption: "slider"
                value: slider.value
            }
            Slider {
                id: slider
                width: sliderGauge.width
                from: -100
                to: 100
                value: 35
            }
        }

        Column {
            spacing: 4
            MeterGauge {
                id: sineGauge
                objectName: "panelGauge"
                width: 228
                height: 170
                minimum: -100
                maximum: 100
                thresholdLow: -60
                thresholdHigh: 60
                meterLayout: MeterGauge.Circ270
                caption: "sine"
                glideDuration: 200
                readoutVisible: true
                readoutFormat: "{:.0f}"
                property real phase: 0.8
                value: 90 * Math.sin(phase)
            }
            Timer {
                interval: 250
                running: true
                repeat: true
                onTriggered: sineGauge.phase += 0.2
            }
        }

        Column {
            spacing: 4
            MeterGauge {
                id: mouseGauge
                objectName: "panelGauge"
                width: 228
                height: 170
                minimum: -100
                maximum: 100
                thresholdLow: -60
                thresholdHigh: 60
                meterLayout: MeterGauge.Circ270
                caption: "mouse"
                value: -75
                onMouseMoveInMeter: (withinRange, value) => {
                    hint.text = withinRange ? "Pointer at " + value.toFixed(1) : "Outside the scale"
                }
                onOverflow: lamp.text = "Limit: high"
                onNormalRange: lamp.text = "Limit: normal"
                onUnderflow: lamp.text = "Limit: low"
            }
            Label {
                id: hint
                text: "Hold the right button over the dial"
            }
            Label {
                id: lamp
            }
        }
    }
}
