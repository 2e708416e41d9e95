#include <QAbstractButton>
#include <QApplication>

#include "dialogs/report_preview.h"
#include "reports/layout_source.h"
#include "support/with_windows.h"
#include "ui/number_entry.h"

namespace zol {
namespace {

using test::Find;

class ReportPreviewTest : public test::WithWindows {
 protected:
  /// Into whatever has the keys, as a user types.
  static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

// Return and the keypad's Enter, where the dialog would press its first button and show page 1.
TEST_F(ReportPreviewTest, EnterKeepsThePageTypedOrShown) {
  reports::ReportData data;
  data.columns = {{"A_Child.XX999", filter::Type::Character},
                  {"A_Master.XX005", filter::Type::Numeric}};
  data.groups.push_back(
      {{filter::Value("RT"), filter::Value(0.0)}, 4000, [](size_t row) {
         return std::vector<filter::Value>{filter::Value("RT"), filter::Value(double(row + 1))};
       }});
  const reports::Layout layout = reports::ParseLayoutSource(
      "band group 10 A_Child.XX999\nfield section 0 0 100 8 A_Child.XX999\n"
      "band detail 5\nfield number 0 0 20 5 A_Master.XX005\n");
  const reports::ReportDocument document(layout, std::move(data), false, "test");
  ASSERT_GE(document.page_count(), 60);
  reports::PrintJob job;
  job.caption = "Analysis";
  OnNextDialog([&](QWidget& shown) {
    auto& preview = dynamic_cast<dialogs::ReportPreview&>(*shown.findChild<ui::Window*>());
    const auto& box = Find<ui::NumberEntry>(preview, "spnPage");
    // The keys begin on the page, and Tab goes on along the bar as it is seen.
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), &Find(preview, "scrPage"));
    for (const char* control : {"cmdFirst", "cmdPrevious"}) {
      Type(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), &Find(preview, control));
    }
    Type(Qt::Key_Tab);
    ASSERT_TRUE(box.hasFocus());
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int page;
    } cases[] = {
        {Qt::Key_Return, {}, 60},
        {Qt::Key_Enter, Qt::KeypadModifier, 17},
    };
    for (const auto& [key, modifiers, page] : cases) {
      Type(Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), QString::number(page));
      Type(key, modifiers);
      EXPECT_EQ(preview.page(), page - 1);
      EXPECT_EQ(box.value(), page);
      EXPECT_TRUE(box.hasFocus());
      EXPECT_EQ(preview.windowTitle().toStdString(), "Analysis – page " + std::to_string(page));
    }
    // Back on the page, Enter keeps the page shown too.
    for (int tab = 0; tab < 3; ++tab) Type(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &Find(preview, "scrPage"));
    Type(Qt::Key_Return);
    EXPECT_EQ(preview.page(), 16);
    Find<QAbstractButton>(preview, "cmdClose").click();
  });
  dialogs::ReportPreview(desktop(), job, document, nullptr).Exec();
}

}  // namespace
}  // namespace zol
