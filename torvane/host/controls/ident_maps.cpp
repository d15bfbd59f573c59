/*
 * Holds three constant tables that pair numbers with names, for colours, cursors and character
 * sets, and the two searches that translate in either direction. The callers pick a table through
 * one of the accessors and pass it to a search. Both searches walk the table from the start and
 * stop at the first match, so the order of entries decides if a number or a name occurs twice.
 */
#include "torvane/host/controls/ident_maps.h"

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/control_types.h"
#include "torvane/host/graphics/color.h"

namespace torvane {

namespace {
// Where a colour has two names, the one listed earlier is what IntToIdent returns, while
// IdentToInt accepts both.
const TIdentMapEntry Colors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
};

// clang-format off
const TIdentMapEntry Cursors[] = {
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crNo, "crNo"},           {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
};
// clang-format on

// clang-format off
const TIdentMapEntry Charsets[] = {
    {0, "ANSI_CHARSET"},       {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},       {128, "SHIFTJIS_CHARSET"},   {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},    {134, "GB2312_CHARSET"},     {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},    {162, "TURKISH_CHARSET"},    {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},   {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},  {222, "THAI_CHARSET"},       {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};
// clang-format on

}  // namespace

// The result is a view of the static array, not a copy: it stays valid for the whole run, and its
// length comes from the array, so a new entry needs no count to be changed.
TIdentMap ColorIdents() { return Colors; }
TIdentMap CursorIdents() { return Cursors; }
TIdentMap CharsetIdents() { return Charsets; }

// Letter case is ignored, so "CLRED" finds clRed, but blanks are not stripped. On a miss value
// keeps what the caller had in it, so check the result before using it.
bool IdentToInt(TIdentMap map, const std::string& ident, std::int64_t& value)
{
    for (const TIdentMapEntry& e : map)
        if (SameText(e.Name, ident)) {
            value = e.Value;
            return true;
        }
    return false;
}

// The name returned is a string literal that the caller must not free. In the charset table 204
// gives "RUSSIAN_CHARSET" and 3 gives nullptr, which has to be tested before a std::string is
// built from it.
const char* IntToIdent(TIdentMap map, std::int64_t value)
{
    for (const TIdentMapEntry& e : map)
        if (e.Value == value)
            return e.Name;
    return nullptr;
}

}  // namespace torvane
