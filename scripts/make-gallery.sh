#!/usr/bin/env bash
# Remakes the README gallery: builds meter-render (release) and renders every picture of
# docs/gallery from the demonstration meter with a few property writes each.
#
#   scripts/make-gallery.sh            # build directory build/release
#   BUILD_DIR=build/other scripts/make-gallery.sh
set -euo pipefail

cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build/release}
out=docs/gallery

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build_dir" --target meter-render
render="$build_dir/tools/meter-render/meter-render"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A 24-bit Windows bitmap of 16 x 16 pixels: a two-tone check of 8-pixel squares, bottom
# row first as the format stores it.
write_tile_bmp() {
    local file=$1 header row y x
    header='\x42\x4d\x36\x03\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
    header+='\x28\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x01\x00\x18\x00'
    header+='\x00\x00\x00\x00\x00\x03\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
    header+='\x00\x00\x00\x00\x00\x00\x00\x00'
    printf "$header" > "$file"
    for y in $(seq 0 15); do
        row=''
        for x in $(seq 0 15); do
            if (( (x / 8 + y / 8) % 2 )); then row+='\xe8\xd8\xc8'; else row+='\xf8\xf0\xe8'; fi
        done
        printf "$row" >> "$file"
    done
}

rm -f "$out"/*.png
mkdir -p "$out"

for layout in mlCirc90 mlCirc120 mlCirc180 mlCirc270 mlCirc300 mlCirc360; do
    "$render" --png "$out/layout-$layout.png" --set MeterLayout=$layout --set Value=30 \
        --set "Caption='$layout'"
done

"$render" --png "$out/logarithmic-decades.png" --set MeterLayout=mlCirc270 \
    --set MeterMaxValue=1000 --set MeterMinValue=1 --set Logarithmic=True \
    --set ThresholdHigh=500 --set ThresholdLow=5 --set MeterDecPlaces=0 \
    --set Value=200 --set "Caption='Hz'"

"$render" --png "$out/two-needles-shadow.png" --set MeterLayout=mlCirc270 \
    --set NeedleLayoutSec.Visible=True --set NeedleLayoutSec.ColorBody=clRed \
    --set NeedleLayoutSec.ShadowDx=3 --set NeedleLayoutSec.ShadowDy=3 \
    --set NeedleLayout.ShadowDx=3 --set NeedleLayout.ShadowDy=3 \
    --set NeedleLayout.Thickness=2 --set ValueSec=-75 --set Value=40

"$render" --png "$out/readout.png" --set MeterLayout=mlCirc270 \
    --set MeterMaxValue=200 --set MeterMinValue=0 --set ThresholdLow=20 --set ThresholdHigh=160 \
    --set MeterDecPlaces=0 --set Value=72.5 --set Readout.Visible=True \
    --set "Readout.Format='{:.1f} km/h'" --set Readout.Font.Height=-16 --set "Readout.Font.Style=[fsBold]" \
    --set Readout.Color=clNavy

write_tile_bmp "$scratch/tile.bmp"
"$render" --png "$out/background-tile.png" --set "BackGroundImg='$scratch/tile.bmp'" \
    --set BkgndFillMode=bfTile --set ScaleBkVisible=False --set Value=-40

for frame in fsNone fsSimple fsLowered fsRaised fsEmbossed fsEngraved; do
    "$render" --png "$out/frame-$frame.png" --size 200x150 --set FrameStyle=$frame \
        --set ColorCover=clSilver --set MeterNrTicks=2 --set MeterDecPlaces=0 --set Value=60
done

# Each built-in theme at scale 2, antialiased.
for theme in classic dark high-contrast e-ink; do
    "$render" --png "$out/theme-$theme.png" --theme $theme --scale 2 --antialias --set MeterLayout=mlCirc270 \
        --set Value=72 --set "Caption='$theme'" --set Readout.Visible=True --set LimWatchLowOn=True
done

# Needle shapes at scale 2, antialiased; docs/needle.png is the picture of the image needle.
needle=(--size 200x150 --scale 2 --antialias --set MeterLayout=mlCirc270 --set MeterNrTicks=2
    --set MeterDecPlaces=0 --set AnchorSize=10 --set Value=45)
"$render" --png "$out/needle-nsArrow.png" "${needle[@]}" --set NeedleLayout.Thickness=3 \
    --set NeedleLayout.HeadSize=14 --set NeedleLayout.HeadMidLeng=10
"$render" --png "$out/needle-nsLine.png" "${needle[@]}" --set NeedleLayout.Shape=nsLine \
    --set NeedleLayout.Thickness=3 --set NeedleLayout.TailLength=20 \
    --set NeedleLayout.ColorBody=clNavy --set NeedleLayout.ColorOutline=clNavy
"$render" --png "$out/needle-nsTapered.png" "${needle[@]}" --set NeedleLayout.Shape=nsTapered \
    --set NeedleLayout.Thickness=8 --set NeedleLayout.TailLength=15 --set NeedleLayout.ColorBody=clRed \
    --set NeedleLayout.ColorOutline=clMaroon --set NeedleLayout.ShadowDx=2 --set NeedleLayout.ShadowDy=2
"$render" --png "$out/needle-nsTriangle.png" "${needle[@]}" --set NeedleLayout.Shape=nsTriangle \
    --set NeedleLayout.HeadSize=14 --set NeedleLayout.ColorBody=clYellow
"$render" --png "$out/needle-nsPath.png" "${needle[@]}" --set NeedleLayout.Shape=nsPath \
    --set "NeedleLayout.Path='M 0 -5 C 30 -6 70 -2 100 0 C 70 2 30 6 0 5 L -25 5 Q -32 0 -25 -5 Z'" \
    --set NeedleLayout.ColorBody=clTeal --set NeedleLayout.ColorOutline=clBlack
"$render" --png "$out/needle-nsImage.png" "${needle[@]}" --set NeedleLayout.Shape=nsImage \
    --set "NeedleLayout.Image='docs/needle.png'" --set NeedleLayout.PivotX=14 --set NeedleLayout.PivotY=10 \
    --set AnchorCovered=False

"$render" --png "$out/markers.png" --size 305x217 --scale 2 --antialias --set MeterLayout=mlCirc270 \
    --set MeterMinValue=0 --set MeterMaxValue=100 --set ThresholdLow=10 --set ThresholdHigh=80 \
    --set MeterDecPlaces=0 --set "Markers=<item Kind=mkValue Value=65 Color=clBlue Size=12 end
        item Kind=mkPeak Value=30 Shape=msDot Placement=mpInside Color=clRed Size=8 end
        item Kind=mkValley Value=30 Shape=msDot Placement=mpInside Color=clGreen Size=8 end>" \
    --set Value=30 --set Value=72 --set Value=20 --set Value=48 --set "Caption='target, max, min'"

echo "gallery written to $out"
