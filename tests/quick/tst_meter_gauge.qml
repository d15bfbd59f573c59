import QtQuick
import QtQuick.Controls
import QtTest
import Torvane

TestCase {
    id: testCase
    name: "MeterGauge"
    width: 420
    height: 320
    when: windowShown
    visible: true

    Component {
        id: gaugeComponent
        MeterGauge {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Rectangle {
        id: other
        x: 400
        width: 20
        height: 20
        color: "white"
    }

    function gaugeWith(properties) {
        const gauge = createTemporaryObject(gaugeComponent, testCase, properties || {})
        verify(gauge)
        verify(waitForRendering(gauge))
        return gauge
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
    }

    // The demonstration's dial: a 300-degree scale from -120 to 120 with bands.
    readonly property var demo: ({minimum: -120, maximum: 120, thresholdLow: -20, thresholdHigh: 50,
                                  meterLayout: MeterGauge.Circ300, caption: "kPa", value: 30})

    function test_0_ratio() {
        const gauge = gaugeWith()
        compare(probe.windowRatio(gauge), probe.expectedRatio())
    }

    function test_picture_data() {
        return [
            {tag: "default", props: {}},
            {tag: "demo dial", props: demo},
            {tag: "classic sharp pixels", props: {antialiased: false, meterLayout: MeterGauge.Circ180, value: 0.7}},
            {tag: "readout", props: {readoutVisible: true, readoutFormat: "{:.2f} V", value: 0.25}},
            {tag: "odd size", props: {width: 203, height: 151, meterLayout: MeterGauge.Circ270, value: 0.9}},
            {tag: "odd place", props: {x: 3, y: 5, width: 202, height: 151, caption: "AVO To", value: 0.4}},
            {tag: "logarithmic", props: {minimum: 1, maximum: 1000, logarithmic: true, value: 40}},
            {tag: "dark theme", props: Object.assign({theme: "dark"}, demo)},
            {tag: "e-ink theme, sharp pixels", props: {theme: "e-ink", antialiased: false, value: 0.6}},
            {tag: "tapered needle", props: {needleShape: MeterGauge.Tapered, value: 0.6}},
            {tag: "path needle", props: {needleShape: MeterGauge.Path, needlePath: "M 0 -4 L 90 0 L 0 4 Z", value: 0.3}},
        ]
    }

    // The grabbed item is the renderer's picture of the same properties, pixel for pixel,
    // and stays so after value changes, which redraw only the boxes that changed.
    function test_picture(data) {
        const gauge = gaugeWith(data.props)
        compare(probe.differingPixels(gauge), 0, "first picture")
        gauge.value = gauge.minimum + (gauge.maximum - gauge.minimum) * 0.15
        verify(waitForRendering(gauge))
        compare(probe.differingPixels(gauge), 0, "after a value change")
        gauge.caption = "new caption"
        verify(waitForRendering(gauge))
        compare(probe.differingPixels(gauge), 0, "after a caption change")
        gauge.width = gauge.width + 7
        verify(waitForRendering(gauge))
        compare(probe.differingPixels(gauge), 0, "after a resize")
    }

    Component {
        id: groundComponent
        Rectangle { color: "red" }
    }

    function test_row_of_frames_data() {
        return [{tag: "smooth", antialiased: true}, {tag: "sharp pixels", antialiased: false}]
    }

    // Gauges side by side inside an item that sits at an odd place, their own places and
    // sizes on every quarter of a logical pixel's device pixels: each shows its frame's
    // four sides on the device pixels Qt gives its place, and is the renderer's picture
    // for that place; so again after the item they sit in moved by a pixel.
    function test_row_of_frames(data) {
        const ground = createTemporaryObject(groundComponent, testCase, {x: 1, y: 2, width: 416, height: 190})
        const places = [[0, 0, 99, 90], [99, 1, 102, 89], [201, 2, 101, 89], [302, 3, 98, 88],
                        [1, 91, 100, 91], [101, 93, 99, 92], [200, 92, 98, 90], [298, 94, 101, 89]]
        const gauges = places.map(p => {
            const gauge = createTemporaryObject(gaugeComponent, ground,
                                                {x: p[0], y: p[1], width: p[2], height: p[3],
                                                 antialiased: data.antialiased})
            probe.frameWithBlueCover(gauge)
            return gauge
        })
        verify(waitForRendering(ground))
        const check = moved => gauges.forEach(g => {
            const at = moved + "gauge at " + g.x + ", " + g.y + " of " + g.width + " x " + g.height
            compare(probe.frameFault(g), "", at)
            compare(probe.differingPixels(g), 0, at)
        })
        check("")
        ground.x = 2
        verify(waitForRendering(ground))
        check("moved: ")
    }

    function test_change_signal_data() {
        return [
            {tag: "value", property: "value", write: 0.5, stored: 0.5},
            {tag: "value beyond the bound", property: "value", write: 5, stored: 1},
            {tag: "secondaryValue", property: "secondaryValue", write: 0.3, stored: 0.3},
            {tag: "minimum", property: "minimum", write: -1, stored: -1},
            {tag: "maximum", property: "maximum", write: 2, stored: 2},
            {tag: "thresholdLow", property: "thresholdLow", write: 0.1, stored: 0.1},
            {tag: "thresholdHigh", property: "thresholdHigh", write: 0.9, stored: 0.9},
            {tag: "meterLayout", property: "meterLayout", write: MeterGauge.Circ180, stored: MeterGauge.Circ180},
            {tag: "caption", property: "caption", write: "bar", stored: "bar"},
            {tag: "logarithmic", property: "logarithmic", write: true, stored: true, before: {minimum: 1, maximum: 10}},
            {tag: "antialiased", property: "antialiased", write: false, stored: false},
            {tag: "readoutVisible", property: "readoutVisible", write: true, stored: true},
            {tag: "readoutFormat", property: "readoutFormat", write: "{:.1f} V", stored: "{:.1f} V"},
            {tag: "needleShape", property: "needleShape", write: MeterGauge.Tapered, stored: MeterGauge.Tapered},
            {tag: "needlePath", property: "needlePath", write: "M 0 -3 L 100 0 L 0 3 Z", stored: "M 0 -3 L 100 0 L 0 3 Z"},
            {tag: "glideDuration", property: "glideDuration", write: 250, stored: 250},
            {tag: "negative glideDuration", property: "glideDuration", write: -5, stored: 0, before: {glideDuration: 40}},
            {tag: "dragMovesNeedle", property: "dragMovesNeedle", write: false, stored: false},
            {tag: "theme", property: "theme", write: "dark", stored: "dark"},
            {tag: "theme auto", property: "theme", write: "auto", stored: "auto"},
        ]
    }

    // One signal per effective change, with the value stored; none for a write that
    // stores what is there.
    function test_change_signal(data) {
        const gauge = gaugeWith(data.before || {})
        const spy = spyOn(gauge, data.property + "Changed")
        gauge[data.property] = data.write
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.stored)
        compare(gauge[data.property], data.stored)
        gauge[data.property] = data.write
        compare(spy.count, 1, "the same write again")
    }

    function test_change_signal_of_a_moved_value() {
        const gauge = gaugeWith({value: 0.8})
        const spy = spyOn(gauge, "valueChanged")
        gauge.maximum = 0.5
        compare(spy.count, 1)
        compare(gauge.value, 0.5)
    }

    Component {
        id: declaredGauge
        MeterGauge {
            thresholdLow: -60
            value: -75
            secondaryValue: 80
            thresholdHigh: 60
            logarithmic: false
            minimum: -100
            maximum: 100
        }
    }

    // The bounds declared after the thresholds and values they hold do not clamp them.
    function test_declared_properties_in_any_order() {
        const gauge = createTemporaryObject(declaredGauge, testCase)
        verify(waitForRendering(gauge))
        compare([gauge.minimum, gauge.maximum, gauge.thresholdLow, gauge.thresholdHigh, gauge.value, gauge.secondaryValue],
                [-100, 100, -60, 60, -75, 80])
        compare(probe.needleValue(gauge), -75)
        compare(probe.differingPixels(gauge), 0)
    }

    function test_refused_write_keeps_the_old_value_data() {
        return [
            {tag: "readoutFormat", property: "readoutFormat", old: "{:.1f}", refused: "{} and {}"},
            {tag: "needlePath", property: "needlePath", old: "M 0 -3 L 100 0 L 0 3 Z", refused: "M 0 -3 L x 0",
             warning: /MeterGauge: needle path: .*position 10/},
        ]
    }

    // A write the model refuses is a warning naming the fault; the value and the signal stay.
    function test_refused_write_keeps_the_old_value(data) {
        const props = {}
        props[data.property] = data.old
        const gauge = gaugeWith(props)
        const spy = spyOn(gauge, data.property + "Changed")
        ignoreWarning(data.warning || /MeterGauge: .*/)
        gauge[data.property] = data.refused
        compare(spy.count, 0)
        compare(gauge[data.property], data.old)
    }

    function test_refused_theme_keeps_the_look() {
        const gauge = gaugeWith({theme: "dark", value: 0.4})
        const spy = spyOn(gauge, "themeChanged")
        ignoreWarning(/MeterGauge: .*no-such-theme.*/)
        gauge.theme = "no-such-theme"
        compare(spy.count, 0)
        compare(gauge.theme, "dark")
        verify(waitForRendering(gauge))
        compare(probe.differingPixels(gauge), 0)
    }

    Component {
        id: paletteParent
        Item {
            property alias gauge: gauge
            width: 300
            height: 212
            palette.window: "#282828"
            MeterGauge {
                id: gauge
                theme: "auto"
                value: 0.4
            }
        }
    }

    Component {
        id: ownPaletteGauge
        MeterGauge {
            theme: "auto"
            value: 0.4
            palette.window: "#282828"
        }
    }

    function cleanup() {
        probe.resetApplicationPalette()
    }

    // Where the palette comes from: an item around the gauge, the gauge's own, or the
    // application's; each can be dark and light again.
    function test_auto_theme_follows_the_palette_data() {
        return [
            {tag: "parent's palette", make: () => createTemporaryObject(paletteParent, testCase).gauge,
             lighten: gauge => { gauge.parent.palette.window = "#f0f0f0" }},
            {tag: "own palette", make: () => createTemporaryObject(ownPaletteGauge, testCase),
             lighten: gauge => { gauge.palette.window = "#f0f0f0" }},
            {tag: "application's palette", make: () => {
                probe.setApplicationWindowColor("#282828")
                return createTemporaryObject(gaugeComponent, testCase, {theme: "auto", value: 0.4})
            }, lighten: () => probe.resetApplicationPalette()},
        ]
    }

    // "auto" draws the dark theme under a dark window colour and the classic one under a
    // light one; the property stays "auto", so themeChanged stays quiet.
    function test_auto_theme_follows_the_palette(data) {
        const gauge = data.make()
        verify(waitForRendering(gauge))
        const changed = spyOn(gauge, "themeChanged")
        compare(probe.shownTheme(gauge), "dark")
        compare(probe.differingPixels(gauge, "dark"), 0, "under the dark palette")
        data.lighten(gauge)
        verify(waitForRendering(gauge))
        compare(probe.shownTheme(gauge), "classic")
        compare(probe.differingPixels(gauge, "classic"), 0, "under the light palette")
        compare(gauge.theme, "auto")
        compare(changed.count, 0)
    }

    Component {
        id: sliderPanel
        Item {
            property alias slider: slider
            property alias gauge: gauge
            width: 300
            height: 260
            MeterGauge {
                id: gauge
                value: slider.value
            }
            Slider {
                id: slider
                y: 215
                width: 297
            }
        }
    }

    function test_bound_slider_moves_the_needle() {
        const panel = createTemporaryObject(sliderPanel, testCase)
        verify(waitForRendering(panel.gauge))
        const uploads = probe.textureUploads(panel.gauge)
        mouseClick(panel.slider, panel.slider.width * 0.9, panel.slider.height / 2)
        verify(panel.slider.value > 0.8)
        compare(panel.gauge.value, panel.slider.value)
        verify(waitForRendering(panel.gauge))
        compare(probe.textureUploads(panel.gauge), uploads + 1)
        compare(probe.differingPixels(panel.gauge), 0)
    }

    // Each write raises the signal of the range it lands in: the crossing of a threshold
    // is the first write at or beyond it.
    function test_limit_signals_at_the_crossing() {
        const gauge = gaugeWith({thresholdLow: 0.2, thresholdHigh: 0.8, value: 0.5})
        const over = spyOn(gauge, "overflow")
        const normal = spyOn(gauge, "normalRange")
        const under = spyOn(gauge, "underflow")
        const writes = [[0.79, 0, 1, 0], [0.8, 1, 1, 0], [0.95, 2, 1, 0], [0.21, 2, 2, 0], [0.2, 2, 2, 1]]
        for (const [v, overs, normals, unders] of writes) {
            gauge.value = v
            compare([over.count, normal.count, under.count], [overs, normals, unders], "after " + v)
        }
    }

    function test_glide_reaches_the_value_and_crosses_the_threshold() {
        const gauge = gaugeWith({thresholdHigh: 0.8, value: 0.5, glideDuration: 120})
        const over = spyOn(gauge, "overflow")
        const changed = spyOn(gauge, "valueChanged")
        gauge.value = 0.9
        compare(gauge.value, 0.9)
        compare(changed.count, 1)
        compare(over.count, 0, "the needle has not moved yet")
        tryVerify(() => over.count > 0)
        tryVerify(() => probe.needleValue(gauge) === 0.9)
        compare(changed.count, 1)
    }

    Component {
        id: behaviorGauge
        MeterGauge {
            Behavior on value {
                NumberAnimation { duration: 150 }
            }
        }
    }

    // A Behavior writes the values between, each an ordinary write with its signal.
    function test_behavior_on_value_animates() {
        const gauge = createTemporaryObject(behaviorGauge, testCase)
        verify(waitForRendering(gauge))
        const changed = spyOn(gauge, "valueChanged")
        gauge.value = 0.9
        verify(gauge.value < 0.9)
        tryCompare(gauge, "value", 0.9)
        verify(changed.count > 2)
        compare(probe.needleValue(gauge), 0.9)
    }

    function test_right_drag_moves_the_needle_data() {
        return [{tag: "enabled", drags: true}, {tag: "disabled", drags: false}]
    }

    function test_right_drag_moves_the_needle(data) {
        const gauge = gaugeWith({value: 0.1, dragMovesNeedle: data.drags})
        const moves = spyOn(gauge, "mouseMoveInMeter")
        mousePress(gauge, 150, 150, Qt.RightButton)
        mouseMove(gauge, 200, 60, -1, Qt.RightButton)
        mouseRelease(gauge, 200, 60, Qt.RightButton)
        verify(moves.count > 0)
        const last = moves.signalArguments[moves.count - 1]
        verify(last[0], "the pointer's direction lies within the scale")
        compare(last[2], Qt.RightButton)
        compare(gauge.value, data.drags ? last[1] : 0.1)
        verify(last[1] > 0.3)
    }

    // One upload for each changed picture: a frame for another item's sake, or a write
    // of the hidden second needle, uploads nothing. 1000 changes, one per frame as a
    // 60 Hz feed gives them, leave the resident memory where it was.
    function test_uploads_and_memory() {
        const gauge = gaugeWith(demo)
        const step = i => { gauge.value = 60 * Math.sin(i / 25); verify(waitForRendering(gauge)) }
        for (let i = 0; i < 100; ++i)
            step(i)
        const before = probe.textureUploads(gauge)
        const memoryBefore = probe.residentKiB()
        for (let i = 100; i < 1100; ++i)
            step(i)
        compare(probe.textureUploads(gauge), before + 1000)
        const grown = probe.residentKiB() - memoryBefore
        if (probe.residentMemoryMeaningful())
            verify(grown < 2048, "resident memory grew by " + grown + " KiB")

        const uploads = probe.textureUploads(gauge)
        other.color = "black"
        verify(waitForRendering(other))
        gauge.secondaryValue = 10
        other.color = "white"
        verify(waitForRendering(other))
        compare(probe.textureUploads(gauge), uploads)
    }
}
