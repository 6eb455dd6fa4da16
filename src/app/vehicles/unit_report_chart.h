#pragma once

// The units editor's "Stat Sheet": the unit analysis report of one template, drawn into an
// off-screen white picture in a fixed-pitch font — cost and build time, weight and speed ratio,
// the speed on every terrain type as a bar, the armour against every warhead of the chart and
// the durability made up of chassis, propulsion and turret. The figures come from the library
// (AnalyseUnit); the picture grows with its lines and is shown from the scroll bar's position.

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "vehicles/template_data.h"

namespace tb {
struct Session;
}

namespace tb::app {

class UnitReportChart final : public QWidget {
  Q_OBJECT

 public:
  explicit UnitReportChart(QWidget* parent = nullptr);

  // Draws the report of `unit` `width` pixels wide (nothing shown without a template), logging
  // what it draws.
  void Draw(Session& session, const UnitTemplateData* unit, int width);
  // Draws the last template again at a new width.
  void Redraw(int width);

  const QImage& Picture() const { return picture_; }
  // The text of every printed line, in order ("Production Cost: 245").
  const QStringList& Lines() const { return lines_; }

  QSize sizeHint() const override { return picture_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Session* session_ = nullptr;
  std::optional<UnitTemplateData> unit_;
  QImage picture_;
  QStringList lines_;
};

}  // namespace tb::app
