#include <algorithm>
#include <cstdint>
#include <exception>

#include "torvane/host/graphics/sysutils.h"
#include "torvane/meter/model/meter_model.h"

namespace torvane {

// No comparison with the old name: writing the same name loads the file again. A file
// that exists but is no readable bitmap raises the loader's error to the writer, with
// the name already stored and no repaint.
bool TMeterModel::SetBackGroundImg(const std::string& value)
{
    if (FileExists(value)) {
        FBackGroundImg = value;
        ++FBkgndImageGeneration;
        FBkgndBitmap->LoadFromFile(value);
    } else if (!FBackGroundImg.empty()) {
        FBackGroundImg.clear();
    } else {
        return false;
    }
    Notify({maFace});
    return true;
}

bool TMeterModel::SetAnchorImage(const std::string& value)
{
    if (FileExists(value)) {
        FAnchorImage = value;
        LoadAnchorImages();
    } else if (!FAnchorImage.empty()) {
        FAnchorImage.clear();
    } else {
        return false;
    }
    Notify({maLook});
    return true;
}

// The image and a second copy of it for the mask. A failed load forgets the name, so the
// second load of a name that already failed fails as well; the mask is built from
// whatever the mask bitmap holds afterwards.
void TMeterModel::LoadAnchorImages()
{
    ++FAnchorImageGeneration;
    try {
        FAnchorBitmap->LoadFromFile(FAnchorImage);
    } catch (const std::exception&) {
        FAnchorImage.clear();
    }
    try {
        FAnchorMaskBitmap->LoadFromFile(FAnchorImage);
    } catch (const std::exception&) {
        FAnchorImage.clear();
    }
    BuildAnchorMask();
}

// Byte by byte over the first Width bytes of every row: 0 becomes 255, anything else 0.
// In a 256-colour image that turns index 0 into the white of a transparent draw's AND
// mask; wider formats change only the first Width bytes of a row. Images under 8 bits
// per pixel have rows of fewer than Width bytes: only the row's own pixel bytes change.
void TMeterModel::BuildAnchorMask()
{
    TBitmap& mask = *FAnchorMaskBitmap;
    const std::int64_t pixelBytes = (std::int64_t{mask.Width()} * mask.BitsPerPixel() + 7) / 8;
    const int count = static_cast<int>(std::min<std::int64_t>(mask.Width(), pixelBytes));
    for (int row = 0; row < mask.Height(); ++row) {
        std::uint8_t* bytes = mask.ScanLine(row);
        for (int i = 0; i < count; ++i)
            bytes[i] = bytes[i] == 0 ? 255 : 0;
    }
}

}  // namespace torvane
