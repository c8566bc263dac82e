// Dialogs: replacing, stacking and hiding with the 0.25 s scale animation,
// the message dialog's parameter, and the rate dialog's buttons.
#include "shell/dialogs/dialog_manager.hpp"

#include "core/data/data_path.hpp"
#include "platform/time/time.hpp"
#include "shell/dialogs/dialog_message.hpp"
#include "shell/dialogs/dialog_rate.hpp"
#include "tests/shell/shell_test_fixture.hpp"

namespace {

using shell_testing::ShellTest;

// Starts each test at home with scaled time stopped, so a dialog that animated on scaled time
// would never change size and the checks after Advance would fail. The helpers read the dialog
// manager's state without changing it.
class DialogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    BootToHome();
    engine::Time::SetTimeScale(0);  // dialogs animate on real time
  }
  BaseDialog* rate() { return dialogs()->GetDialog(DialogIndex::DialogRate); }
  BaseDialog* message() { return dialogs()->GetDialog(DialogIndex::DialogMessage); }
  // The scale sits on the animated child, not on the dialog object, so being active and being
  // visible in size are two separate checks.
  float ScaleOf(BaseDialog* d) { return d->baseDialogAnimation->transform()->local_scale().x; }
  bool Active(BaseDialog* d) { return d->game_object()->active_self(); }
  // Copies the list to raw pointers in its own order, so a test can compare contents and stacking
  // order in one step.
  std::vector<BaseDialog*> Shown() {
    std::vector<BaseDialog*> out;
    for (auto& d : dialogs()->dialogShows) out.push_back(d.get());
    return out;
  }
  std::shared_ptr<DialogMessageParam> Param() { return std::make_shared<DialogMessageParam>("Hello", "Body text"); }
};

// A replacement runs in two halves of 0.25 s: the open dialog shrinks and goes inactive, then the
// new one becomes active and grows. The Advance calls stop inside and after each half.
TEST_F(DialogTest, ShowReplacesTheOpenDialogAfterItShrinks) {
  ASSERT_EQ(dialogs()->dicDialog.size(), 2u);
  EXPECT_FALSE(Active(rate()));
  dialogs()->ShowDialog(DialogIndex::DialogMessage, Param());
  auto* msg = static_cast<Dialog_Message*>(message());
  // No frame has run since ShowDialog, so the texts must be set during the call itself.
  EXPECT_EQ(msg->_txt_Title->text(), "Hello");
  EXPECT_EQ(msg->_txt_Body->text(), "Body text");
  EXPECT_EQ(Shown(), std::vector<BaseDialog*>{message()});
  Advance(0.3f);
  EXPECT_FLOAT_EQ(ScaleOf(message()), 1.0f);

  int calls = 0;
  dialogs()->ShowDialog(DialogIndex::DialogRate, nullptr, [&](const std::any&) { ++calls; });
  Advance(0.2f);
  EXPECT_TRUE(Active(message()));
  // 0.2 s of the 0.25 s shrink have passed. The loose limit of 0.5 leaves the easing curve open.
  EXPECT_LT(ScaleOf(message()), 0.5f);
  EXPECT_FALSE(Active(rate()));
  Advance(0.1f);
  EXPECT_FALSE(Active(message()));
  EXPECT_TRUE(Active(rate()));
  EXPECT_EQ(dialogs()->currentDialog.get(), rate());
  EXPECT_EQ(Shown(), std::vector<BaseDialog*>{rate()});
  // The callback waits for the end of the growth, about 0.5 s after the call. At 0.3 s it must not
  // have run; at 0.55 s it must have run once.
  EXPECT_EQ(calls, 0);
  Advance(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(ScaleOf(rate()), 1.0f);
  EXPECT_EQ(rate()->transform()->sibling_index(), rate()->transform()->parent()->child_count() - 1);

  // The current one again: shrinks, then grows back.
  dialogs()->ShowDialog(DialogIndex::DialogRate);
  Advance(0.2f);
  EXPECT_LT(ScaleOf(rate()), 0.5f);
  // 0.6 s after the call in total, enough for both halves. The list must then hold the dialog
  // once, not twice.
  Advance(0.4f);
  EXPECT_TRUE(Active(rate()));
  EXPECT_FLOAT_EQ(ScaleOf(rate()), 1.0f);
  EXPECT_EQ(Shown(), std::vector<BaseDialog*>{rate()});
}

TEST_F(DialogTest, StackingHidingAndHideAll) {
  dialogs()->ShowDialog(DialogIndex::DialogRate);
  Advance(0.3f);
  // Unlike ShowDialog, this leaves the open dialog active and puts the new one after it in the
  // list.
  dialogs()->ShowDialogBack(DialogIndex::DialogMessage, Param());
  Advance(0.3f);
  EXPECT_EQ(Shown(), (std::vector<BaseDialog*>{rate(), message()}));
  EXPECT_TRUE(Active(rate()));

  dialogs()->HideDialog(DialogIndex::DialogMessage);
  // The current dialog is cleared at once, before the shrink ends, and does not fall back to the
  // rate dialog that is still open.
  EXPECT_EQ(dialogs()->currentDialog.get(), nullptr);
  Advance(0.3f);
  EXPECT_FALSE(Active(message()));
  EXPECT_EQ(Shown(), std::vector<BaseDialog*>{rate()});
  EXPECT_FLOAT_EQ(ScaleOf(rate()), 1.0f);

  // No dialog is current: the next show hides nothing first.
  dialogs()->ShowDialog(DialogIndex::DialogMessage, Param());
  // Active with no Advance in between, since there is no shrink to wait for.
  EXPECT_TRUE(Active(message()));
  EXPECT_EQ(Shown(), (std::vector<BaseDialog*>{rate(), message()}));

  dialogs()->HideAllDialog();
  // HideAllDialog takes effect within the call, even for the message dialog that has only just
  // started to grow.
  EXPECT_FALSE(Active(rate()));
  EXPECT_FALSE(Active(message()));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(dialogs()->currentDialog.get(), nullptr);
  EXPECT_THROW(dialogs()->ShowDialog(static_cast<DialogIndex>(9)), std::out_of_range);
}

// The dialog is activated before its parameter is checked, so the exception leaves it active at
// scale 0. The Advance shows that no animation was started either.
TEST_F(DialogTest, MessageWithoutItsParameterIsAnError) {
  EXPECT_THROW(dialogs()->ShowDialog(DialogIndex::DialogMessage), std::invalid_argument);
  EXPECT_TRUE(Active(message()));  // active but not animated in
  Advance(0.3f);
  EXPECT_FLOAT_EQ(ScaleOf(message()), 0.0f);
}

TEST_F(DialogTest, MessageCloseButtonHidesIt) {
  dialogs()->ShowDialog(DialogIndex::DialogMessage, Param());
  Advance(0.3f);
  static_cast<Dialog_Message*>(message())->btn_Close->Press();
  Advance(0.3f);
  EXPECT_FALSE(Active(message()));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(DialogTest, RateButtonStoresAndOpensTheStoreEachPress) {
  dialogs()->ShowDialog(DialogIndex::DialogRate);
  Advance(0.3f);
  int writes = 0;
  // Registered after the dialog is open, so only writes caused by the presses are counted.
  DataTrigger::RegisterValueChange(DataPath::INFO, ValueChangeListener::From([&](const std::any&) { ++writes; }));
  engine::Button* rate_button = rate()->transform()->Find("BaseDialogAnimation/Card/btn_Rate")->game_object()->GetComponent<engine::Button>();
  ASSERT_NE(rate_button, nullptr);
  rate_button->Press();
  rate_button->Press();
  // The second press writes again although israte is already true; the button does not skip
  // repeated presses.
  EXPECT_EQ(writes, 2);
  EXPECT_TRUE(info()->israte);
  const auto& opens = engine::device::RecordedOpens();
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0].target, "market://details?id=com.quorbel.plumora");
  Advance(0.3f);
  EXPECT_TRUE(Active(rate()));  // stays open

  rate()->transform()->Find("BaseDialogAnimation/Card/btn_Later")->game_object()->GetComponent<engine::Button>()->Press();
  Advance(0.3f);
  EXPECT_FALSE(Active(rate()));
}

}  // namespace
