#pragma once

// The design editor's speed table: for every project chassis on the design screen (and the
// current one), its speed against extra weight from 0 to 10,000 with the chosen propulsion,
// one point per step, blue for the current chassis and black for the others.

#include <QWidget>
#include <vector>

#include "vehicles/chassis_data.h"
#include "vehicles/design_calculations.h"

namespace tb::app {

class SpeedTableChart final : public QWidget {
  Q_OBJECT

 public:
  // Room around the chart area for the axis labels.
  static constexpr int kLeftMargin = 32;
  static constexpr int kBottomMargin = 20;
  static constexpr int kTopMargin = 8;
  static constexpr int kRightMargin = 24;

  explicit SpeedTableChart(QWidget* parent = nullptr);

  // The chassis drawn (the current one marked) and the comparison they are drawn with.
  void SetData(std::vector<ChassisData> chassis, int current, SpeedComparison comparison);
  const std::vector<ChassisData>& Drawn() const { return chassis_; }
  const SpeedComparison& Comparison() const { return comparison_; }

  // The chart area (the picture less the margins) and a curve's point in it.
  QRect ChartArea() const;
  QPointF PointOf(double extraWeight, double speed) const;

  QSize sizeHint() const override { return {420, 260}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<ChassisData> chassis_;
  int current_ = -1;  // position in chassis_, -1 when not drawn
  SpeedComparison comparison_;
};

}  // namespace tb::app
