/*
 * Draws speed curves for a list of chassis on a white widget. SetData stores the chassis, the
 * marked position and the comparison, then schedules a repaint. paintEvent draws the grid and axis
 * labels, then each chassis's SpeedCurve points. Every position goes through PointOf, which scales
 * extra weight from 0 to kSpeedTableMostExtraWeight across ChartArea and speed from 0 to the
 * comparison's cap up its height, so the grid, labels and points share one mapping.
 */
#include "vehicles/speed_table_chart.h"

#include <QPainter>

#include "shell/text_codec.h"
#include "turrets/weapon_calculations.h"

namespace tb::app {

SpeedTableChart::SpeedTableChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picSpeed"));
  setMinimumSize(300, 160);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void SpeedTableChart::SetData(std::vector<ChassisData> chassis, int current,
                              SpeedComparison comparison) {
  chassis_ = std::move(chassis);
  current_ = current;
  comparison_ = comparison;
  update();
}

// Keeps at least one pixel each way. For example, a width of 40 gives 40 - 32 - 24 = -16, which
// becomes 1.
QRect SpeedTableChart::ChartArea() const {
  return {kLeftMargin, kTopMargin, std::max(1, width() - kLeftMargin - kRightMargin),
          std::max(1, height() - kTopMargin - kBottomMargin)};
}

// Speed is measured up from the bottom because screen y grows downward. A cap below 1 is raised to
// 1 so the division stays defined. For example, with a height of 132 and a cap of 200, a speed of
// 100 lands 66 pixels above the bottom.
QPointF SpeedTableChart::PointOf(double extraWeight, double speed) const {
  const QRect area = ChartArea();
  const double cap = std::max<double>(comparison_.Cap, 1);
  return {area.left() + extraWeight * area.width() / kSpeedTableMostExtraWeight,
          area.bottom() - speed * area.height() / cap};
}

void SpeedTableChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = ChartArea();
  QFont font = painter.font();
  font.setPixelSize(9);
  painter.setFont(font);
  const QColor grid(220, 220, 220);
  const QColor labels(96, 96, 96);
  const double cap = std::max<double>(comparison_.Cap, 1);

  // Extra weight: a line every 1,000, a label every 2,000.
  for (int weight = 0; weight <= 10000; weight += 1000) {
    const double x = PointOf(weight, 0).x();
    painter.setPen(grid);
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    if (weight % 2000 == 0) {
      painter.setPen(labels);
      const QString text = FromBytes("+" + FormatGrouped(weight));
      // The label box is 48 pixels wide and centred on the grid line, sitting just under the axis.
      painter.drawText(QRectF(x - 24, area.bottom() + 2, 48, kBottomMargin - 4), Qt::AlignCenter,
                       text);
    }
  }
  // Speed: a line every tenth of the cap, a label every fifth, the cap at the top.
  for (int tenth = 0; tenth <= 10; ++tenth) {
    // Labels are rounded half up. For example, a cap of 255 at tenth 2 gives 51.0 and prints "51",
    // while tenth 1 (25.5) gets a line but no label.
    const double speed = cap * tenth / 10;
    const double y = PointOf(0, speed).y();
    painter.setPen(grid);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    if (tenth % 2 == 0) {
      painter.setPen(labels);
      painter.drawText(QRectF(0, y - 6, kLeftMargin - 3, 12), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(static_cast<long long>(speed + 0.5)));
    }
  }
  painter.setPen(Qt::black);
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.topLeft());

  // The other chassis first, so that the current one's blue points stay on top.
  auto draw = [&](const ChassisData& chassis, const QColor& colour) {
    painter.setPen(colour);
    // The area width is passed to SpeedCurve along with the comparison the chart was given.
    for (const SpeedPoint& point : SpeedCurve(chassis, comparison_, area.width())) {
      painter.drawPoint(PointOf(point.ExtraWeight, point.Speed));
    }
  };
  for (std::size_t i = 0; i < chassis_.size(); ++i) {
    // When current_ is -1 or out of range, every chassis is drawn in black and none in blue.
    if (static_cast<int>(i) != current_) draw(chassis_[i], Qt::black);
  }
  if (current_ >= 0 && current_ < static_cast<int>(chassis_.size())) {
    draw(chassis_[static_cast<std::size_t>(current_)], Qt::blue);
  }
}

}  // namespace tb::app
