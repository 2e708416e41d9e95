#include "windows/graph_window.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPen>
#include <array>

#include "windows/graph_view.h"

namespace zol::windows {
namespace {

/// The longest time that the grid and the scale are made to show whole: over a day.
const QString kLongestTime = "99999.999999";

/// In the order of `GraphStep`, as the output log names them.
constexpr std::array<const char*, 5> kStepNames{"Blank Graph", "Generate Data for Graph",
                                                "Analyze Data for Graph", "Generate Graph Base",
                                                "Generate Graph Others"};

}  // namespace

GraphWindow::GraphWindow(ProfileWindow& owner, std::string code, int headroom, bool enter_jumps)
    : AuxiliaryWindow(owner, std::move(code)),
      headroom_(headroom),
      grid_(New<SeriesGrid>("grdMain")),
      view_(New<GraphView>("imgGraph", desktop())),
      longest_(NewText("lblMax")),
      average_(NewText("lblLimit")),
      shortest_(NewText("lblMin")) {
  // The help pages of the windows are numbered after their codes.
  ui::SetHelpContext(this, 1000 + std::stoi(this->code().substr(3)));
  grid_->setMinimumHeight(Scaled(30));
  QPalette average = average_->palette();
  average.setColor(QPalette::WindowText, GraphView::AveragePen().color());
  average_->setPalette(average);
  // The scale is as wide from the start as the times that it will show.
  for (QLabel* label : {longest_, average_, shortest_}) {
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(kLongestTime));
    label->setAlignment(Qt::AlignRight);
  }

  // The labels stand beside the axis: the longest time at its top, the others at its foot.
  auto* scale = new QVBoxLayout;
  scale->addWidget(longest_, 0, Qt::AlignRight);
  scale->addStretch();
  scale->addWidget(average_, 0, Qt::AlignRight);
  scale->addWidget(shortest_, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(Scaled(4), Scaled(4), Scaled(4), Scaled(4));
  layout->addWidget(grid_);
  layout->addLayout(scale);
  layout->addWidget(view_, 1);

  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid()) FollowRow(now.row());
          });
  connect(grid_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& cell) { JumpIn(cell.row()); });
  connect(view_, &GraphView::ColumnPointed, this, [this](int column) {
    const int row = block_ * block_width() + column;
    if (row < loaded()) grid_->GoToRow(row);
  });
  connect(view_, &GraphView::DoubleClicked, this, [this] {
    if (grid_->current_row() >= 0) JumpIn(grid_->current_row());
  });
  if (enter_jumps) grid_->installEventFilter(this);
  connect(&owner, &ProfileWindow::CallTreeRebuilding, this, [this] {
    Forget();
    ShowSeries();
  });
}

Qt::WindowFlags GraphWindow::frame_flags() const {
  return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint;
}

void GraphWindow::SetZoom(bool zoom) {
  zoom_ = zoom;
  if (has_block()) Draw();
}

void GraphWindow::SetStyle(GraphStyle style) {
  if (!has_block()) return;
  style_ = style;
  Draw();
}

int GraphWindow::block_width() const { return std::max(view_->plot().width(), 1); }

SeriesGrid::Column GraphWindow::TimeColumn(Text header, int width) const {
  return {Say(header), Scaled(width),
          [this](int row) {
            const double seconds = SecondsAt(row);
            return SeriesGrid::Cell{ui::FormatTime(seconds), ShadeOf(seconds)};
          },
          kLongestTime};
}

SeriesGrid::Shade GraphWindow::ShadeOf(double seconds) const {
  return summary().IsAboveAverage(seconds) ? SeriesGrid::Shade::Red : SeriesGrid::Shade::White;
}

void GraphWindow::ShowSeries() {
  longest_->setText(ui::FormatTime(summary().longest));
  average_->setText(ui::FormatTime(summary().average));
  shortest_->setText(ui::FormatTime(summary().shortest));
  grid_->Clear();
  grid_->GrowTo(loaded());
  block_ = 0;
  grid_->GoToRow(0);
  // A series can change while its values stay the same, so the graph is drawn every time.
  Draw();
}

void GraphWindow::ResizeEnd() {
  // The block of the current row is another one when the width has changed.
  const int row = std::max(grid_->current_row(), 0);
  block_ = row / block_width();
  FollowRow(row);
  Draw();
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool is_enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (is_enter && key->modifiers() == Qt::NoModifier && grid_->current_row() >= 0) {
      JumpIn(grid_->current_row());
      return true;
    }
  }
  return AuxiliaryWindow::eventFilter(watched, event);
}

void GraphWindow::FollowRow(int row) {
  const int width = block_width();
  const int block = row / width;
  // The grid can move on as soon as it reaches the last row that was read, and a block is drawn
  // only once all its rows are there.
  LoadAndGrow(std::max(row + 2, (block + 1) * width));
  if (block != block_) {
    block_ = block;
    Draw();
  }
  view_->MarkColumn(row - block * width);
}

void GraphWindow::LoadAndGrow(int rows) {
  if (rows <= loaded()) return;
  owner().Attempt([&] { Load(rows); });
  grid_->GrowTo(loaded());
}

void GraphWindow::Draw() {
  const QRect plot = view_->plot();
  const int first = block_ * plot.width();
  const int end = std::min(first + plot.width(), loaded());
  Graph graph{.summary = summary(),
              .width = plot.width(),
              .height = plot.height(),
              .headroom = headroom_,
              .style = style_,
              .zoom = zoom_};
  for (int row = first; row < end; ++row) graph.seconds.push_back(SecondsAt(row));
  core::Stopwatch step;
  view_->Draw(std::move(graph), [&](GraphStep done) {
    owner().Note(std::string("GenerateGraf ") + kStepNames[static_cast<size_t>(done)] + " " +
                 std::exchange(step, {}).ElapsedText());
  });
  view_->MarkColumn(std::max(grid_->current_row(), 0) - first);
}

}  // namespace zol::windows
