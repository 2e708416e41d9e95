/*
 * Builds the About box as one grid of labels and cuts the version down for its product line. The
 * constructor does all the work: it takes the facts as given, makes clickable labels of the mail
 * and web addresses where there are such, and lays everything out beside the icon. `Link` then
 * handles its clicks by itself, so the dialog keeps no state of its own.
 */
#include "dialogs/about_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

namespace zol::dialogs {
namespace {

/// Opens its address when it is clicked, and shows from then on that it was visited.
class Link : public QLabel {
 public:
  Link(const QString& caption, QUrl address) : address_(std::move(address)) {
    // As plain text, a caption that holds characters such as "<" is shown as it is and not read as
    // markup.
    setTextFormat(Qt::PlainText);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setToolTip(address_.toString());
    Paint(QColor(Qt::blue));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    // A link that cannot be opened tells nothing: there is nothing the user could do about it.
    QDesktopServices::openUrl(address_);
    // The colour changes whatever `openUrl` returned, so it marks a click and not a page that was
    // reached.
    Paint(QColor(255, 0, 128));
  }

 private:
  void Paint(const QColor& color) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setStyleSheet("color: " + color.name());
  }

  QUrl address_;
};

}  // namespace

std::string ShortVersion(const std::string& version) {
  const size_t first = version.find('.');
  // In "1.3.0" the points are at 1 and 3, so the first three characters are kept; "1.3" has no
  // second point and gives an empty string.
  const size_t second = first == std::string::npos ? first : version.find('.', first + 1);
  return second == std::string::npos ? std::string() : version.substr(0, second);
}

AboutDialog::AboutDialog(ui::Desktop& desktop, const AboutFacts& facts)
    : Dialog(desktop, "XXF040") {
  auto* icon = NewText("imgIco");
  icon->setPixmap(desktop.Picture("zols").pixmap(Scaled(32)));
  QFont large = font();
  large.setBold(true);
  large.setPointSizeF(large.pointSizeF() * 1.4);
  QLabel* product = NewText("lblApp", ui::ToQt("Quorvel " + ShortVersion(facts.version)));
  product->setFont(large);

  const QString authors = Say(Text::XXF040_Author);
  QLabel* author = facts.mail.empty() ? NewText("lblAuthorName", authors)
                                      : New<Link>("lblAuthorName", authors,
                                                  QUrl("mailto:" + ui::ToQt(facts.mail)));

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(product, 0, 1, 1, 2);
  layout->addWidget(NewLabel("lblVersion"), 1, 1);
  layout->addWidget(NewText("lblVersion1", ui::ToQt(facts.version)), 1, 2);
  layout->addWidget(NewLabel("lblAuthor"), 2, 1);
  layout->addWidget(author, 2, 2);
  if (!facts.web.empty()) {
    const QString web = ui::ToQt(facts.web);
    layout->addWidget(NewLabel("lblWWW"), 3, 1);
    layout->addWidget(New<Link>("lblhpWWW", web, QUrl(web)), 3, 2);
  }
  layout->setHorizontalSpacing(Scaled(12));
  layout->setColumnStretch(2, 1);
  // Row 4 holds nothing and takes the spare height, which keeps the rows above together and the
  // button at the bottom.
  layout->setRowStretch(4, 1);
  setMinimumWidth(Scaled(320));
  layout->addWidget(NewButtons(Buttons::Ok), 5, 0, 1, 3);
}

}  // namespace zol::dialogs
