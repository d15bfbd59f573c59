// The drop-down list: OnChange for the user's choices only, the index rules, where the
// list opens.
#include <gtest/gtest.h>

#include "torvane/host/controls/combo_box.h"
#include "torvane/host/controls/keys.h"
#include "torvane/host/controls/messages.h"

namespace torvane {

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    // Show runs once the box has its parent, bounds and items; the key test then expects the box
    // to be the active control.
    void SetUp() override
    {
        form.SetBounds(0, 0, 200, 300);
        box.SetParent(&form);
        box.SetBounds(10, 20, 100, 24);
        box.Items().SetItems({"a", "b", "c"});
        // Logs the index as it stands when the event is raised. It is assigned after the items, so
        // filling the list is not logged.
        box.OnChange = [this](TObject*) { changes.push_back(box.ItemIndex()); };
        form.Show();
    }
    TForm form{nullptr};
    TComboBox& box = CreateComponent<TComboBox>(form);
    std::vector<int> changes;
};

}  // namespace

TEST_F(ComboBoxTest, WritesByTheProgramRaiseNoChange)
{
    box.SetItemIndex(2);
    box.SetItemIndex(0);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, AnIndexOutsideTheItemsSelectsNone)
{
    // With three items, 3 is the first index past the end. Index 1 is chosen before each bad
    // write, so the -1 read back comes from that write and not from an earlier round.
    for (int bad : {3, 99, -2}) {
        box.SetItemIndex(1);
        box.SetItemIndex(bad);
        EXPECT_EQ(box.ItemIndex(), -1) << bad;
        EXPECT_EQ(box.Text(), "");
    }
    box.SetItemIndex(2);
    box.Items().SetItems({"only"});
    EXPECT_EQ(box.ItemIndex(), -1) << "the selected item went away";
}

TEST_F(ComboBoxTest, KeysChangeTheChoiceAndRaiseChangeOnlyWhenItMoves)
{
    ASSERT_EQ(form.ActiveControl(), &box);
    form.KeyDown(VK_DOWN, {});  // none selected: the first
    form.KeyDown(VK_DOWN, {});
    form.KeyDown(VK_END, {});
    form.KeyDown(VK_DOWN, {});  // already the last: nothing
    form.KeyDown(VK_HOME, {});
    form.KeyDown(VK_UP, {});  // already the first: nothing
    // Down gives 0 and 1, End 2 and Home 0; the two keys pressed at an end of the list add no
    // entry.
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(ComboBoxTest, TheListOpensBelowTheBoxWhenThereIsRoomAndChoosesOnRelease)
{
    box.SetItemIndex(0);
    box.SetDroppedDown(true);
    ASSERT_EQ(form.Popup(), &box);
    // The list starts at the bottom of the box, 20 + 24 = 44; three rows of 16 pixels and two for
    // the frame end it at 94.
    EXPECT_EQ(box.ListRect(), (TRect{10, 44, 110, 44 + 3 * 16 + 2}));
    // Row 0 covers y 45 to 60 and row 1 covers 61 to 76, so y 64 hits the second item.
    box.PopupMouse(WM_LBUTTONDOWN, MK_LBUTTON, {50, 45 + 16 + 3});
    EXPECT_TRUE(box.DroppedDown()) << "a press on an item does not choose yet";
    box.PopupMouse(WM_LBUTTONUP, 0, {50, 45 + 16 + 3});
    EXPECT_FALSE(box.DroppedDown());
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(ComboBoxTest, TheOpenListIsPaintedOverTheControls)
{
    box.SetItemIndex(1);
    box.SetDroppedDown(true);
    form.UpdateSurface();
    // The reference is read again after the second UpdateSurface, so the form has to keep the same
    // bitmap object between the two paints.
    const TBitmap& s = *form.Surface();
    EXPECT_EQ(s.PixelWord(10, 44), ColorToPixel(clWindowFrame)) << "frame";
    EXPECT_EQ(s.PixelWord(12, 45 + 16 + 1), ColorToPixel(clHighlight)) << "the selected item";
    EXPECT_EQ(s.PixelWord(108, 46), ColorToPixel(clWindow)) << "another item";
    box.SetDroppedDown(false);
    form.UpdateSurface();
    EXPECT_EQ(s.PixelWord(12, 45 + 16 + 1), ColorToPixel(clBtnFace)) << "gone with the list";
}

}  // namespace torvane
