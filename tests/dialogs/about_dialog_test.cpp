// Tests of the about dialog: its picture, its notice, and its modal showing with the timer off.
#include "dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

#include "dialogs/modal_showing.h"
#include "tests/dialogs/widget_test_support.h"

namespace kivo {
namespace {

using test::Find;

TEST(AboutDialog, ShowsThePictureUncutFromItsCornerAndTheNotice) {
  AboutDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "О программе");
  QLabel* image = Find<QLabel>(dialog, "Image1");
  QPixmap picture = image->pixmap();
  // The checks below need a loaded picture, so a null pixmap ends the test here.
  ASSERT_FALSE(picture.isNull());
  // pixmap() returns the picture as it was set, so its size is independent of the label's 129 by
  // 129 geometry. With scaled contents off, the label does not stretch it to fit.
  EXPECT_EQ(picture.size(), QSize(145, 126));
  EXPECT_EQ(picture.toImage().depth(), 32);  // loaded from a 24-bit file, held as RGB32
  EXPECT_FALSE(image->hasScaledContents());
  EXPECT_EQ(image->geometry(), QRect(368, 24, 129, 129));

  QPlainTextEdit* memo = Find<QPlainTextEdit>(dialog, "Memo1");
  // Blocks are paragraphs, not lines on the screen, so wrapping at the widget's width does not
  // change the count.
  EXPECT_EQ(memo->document()->blockCount(), 12);
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Find<QLabel>(dialog, "Label4")->text().toStdString(), "2002");
}

TEST(AboutDialog, ModalWithTheTimerOffUntilClosed) {
  AboutDialog dialog;
  test::FakeTimer timer;
  bool timerOffWhileOpen = false;
  // The callback is set up before the modal call and closes the dialog from inside it. The flag
  // starts false, so the test also fails if the callback never runs.
  test::WhenModal(dialog, [&] {
    timerOffWhileOpen = !timer.IsRunning();
    dialog.close();
  });
  ShowModalWithTimerOff(dialog, timer);
  EXPECT_TRUE(timerOffWhileOpen);
  EXPECT_TRUE(timer.IsRunning());
}

}  // namespace
}  // namespace kivo
