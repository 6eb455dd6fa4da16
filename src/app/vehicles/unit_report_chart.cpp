#include "vehicles/unit_report_chart.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "shell/icons.h"
#include "shell/text_codec.h"
#include "vehicles/terrain_table.h"
#include "vehicles/unit_analysis.h"

namespace tb::app {

namespace {

constexpr int kMargin = 8;
constexpr int kLineGap = 2;            // between printed lines
constexpr int kSpeedRowHeight = 14;    // a row of the terrain speed table
constexpr int kDefenseRowHeight = 10;  // a row of the defence chart
constexpr int kIconWidth = 24;         // a warhead's mark in the defence chart
constexpr int kIconHeight = 9;
constexpr int kDurabilityWidth = 100;
constexpr int kTallest = 4000;  // the picture is cut to what the report used
// Icons of the main icon list that mark the durability shares.
constexpr int kChassisIcon = 4;
constexpr int kPropulsionIcon = 53;
constexpr int kTurretIcon = 15;

const QColor kLabel(0, 0, 0);
const QColor kValue(0, 0, 192);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);

QColor ToColor(const ReportRgb& rgb) {
  return {rgb.Red, rgb.Green, rgb.Blue};
}

QString Number(long long value) {
  return QString::number(value);
}

// Prints the report's lines: a text beginning with "/c" is centred, one ending with ";" stays
// on the line (the next text follows it); every line starts kLineGap pixels below the last.
class ReportPrinter {
 public:
  ReportPrinter(QPainter& painter, int width, QStringList& lines)
      : painter_(painter), metrics_(painter.font()), width_(width), lines_(lines) {}

  void Print(QString text, const QColor& colour = QColor()) {
    if (colour.isValid()) colour_ = colour;
    const bool centred = text.startsWith(QLatin1String("/c"));
    if (centred) text.remove(0, 2);
    const bool stay = text.endsWith(';');
    if (stay) text.chop(1);
    const int textWidth = metrics_.horizontalAdvance(text);
    const int left = centred ? (width_ - textWidth) / 2 : x_;
    painter_.setPen(colour_);
    painter_.drawText(left, y_ + metrics_.ascent(), text);
    line_ += text;
    if (stay) {
      x_ = left + textWidth;
      return;
    }
    NewLine();
  }
  // "Label: " in black and the value in blue on one line.
  void Pair(const QString& label, const QString& value) {
    Print(label + ';', kLabel);
    Print(value, kValue);
  }
  void Empty() { Print(QString()); }
  // A line of what a drawing shows, kept with the printed lines (not printed).
  void Note(const QString& text) { lines_ << text; }

  int Y() const { return y_; }
  void Skip(int pixels) { y_ += pixels; }
  int LineHeight() const { return metrics_.height() + kLineGap; }
  const QFontMetrics& Metrics() const { return metrics_; }

 private:
  void NewLine() {
    lines_ << line_;
    line_.clear();
    x_ = kMargin;
    y_ += LineHeight();
  }

  QPainter& painter_;
  QFontMetrics metrics_;
  int width_;
  QStringList& lines_;
  QString line_;
  QColor colour_ = kLabel;
  int x_ = kMargin;
  int y_ = kMargin;
};

void Column(QPainter& painter, int x, int top, int height, const QColor& colour) {
  painter.fillRect(x, top, 1, height, colour);
}

// The terrain speed table: a row per terrain type with the shown speed in the terrain's
// colour darkened, its name, its colour box and a bar of one pixel per 4 speed units, coloured
// by the gradient against the speed limit and striped beyond it.
void DrawSpeedTable(QPainter& painter, ReportPrinter& out, const UnitAnalysis& a, int width) {
  out.Print(QStringLiteral("/cTerrain Speed Table"), kLabel);
  const QFontMetrics& metrics = out.Metrics();
  const int valueWidth = metrics.horizontalAdvance(QStringLiteral("00000"));
  const int nameWidth = metrics.horizontalAdvance(QStringLiteral("Rubble  "));
  const int boxLeft = kMargin + valueWidth + 6 + nameWidth;
  const int barLeft = boxLeft + 12;
  for (int i = 1; i <= kTerrainTypes; ++i) {
    const TerrainSpeed& speed = a.Speeds[static_cast<std::size_t>(i - 1)];
    const int top = out.Y();
    const TerrainRgb rgb = TerrainColour(i);
    const QColor colour(rgb.Red, rgb.Green, rgb.Blue);
    painter.setPen(Qt::black);
    painter.fillRect(boxLeft, top + 2, 10, 10, colour);
    painter.drawRect(boxLeft, top + 2, 9, 9);
    painter.setPen(QColor(80, 80, 80));
    const int baseline = top + (kSpeedRowHeight + metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(kMargin + valueWidth + 6, baseline,
                     FromBytes(std::string(TerrainTypeLabel(i))));
    if (speed.Shown) {
      // The terrain's colour darkened; the palest (ice, sand) darker still, to be read on white.
      QColor shade(rgb.Red & 224, rgb.Green & 224, rgb.Blue & 224);
      const double luminance = 0.299 * shade.red() + 0.587 * shade.green() + 0.114 * shade.blue();
      if (luminance > 160) shade = shade.darker(static_cast<int>(luminance / 130.0 * 100.0));
      painter.setPen(shade);
      const QString value = Number(speed.Value);
      painter.drawText(kMargin + valueWidth - metrics.horizontalAdvance(value), baseline, value);
      const long long pixels = std::max<long long>(0, speed.Speed / 4);
      for (long long k = 0; k < pixels && barLeft + k < width - kMargin; ++k) {
        const double at = static_cast<double>(k) * 4.0;
        const int x = barLeft + static_cast<int>(k);
        Column(painter, x, top + 2, 10,
               ToColor(GradientColour(at, static_cast<double>(a.MaxSpeed))));
        if (at > static_cast<double>(a.MaxSpeed)) Column(painter, x - 1, top + 5, 4, Qt::white);
      }
    }
    out.Skip(kSpeedRowHeight);
  }
  out.Skip(kLineGap);
}

// A warhead's mark: a small plate with the first letters of its name.
void DrawWarheadMark(QPainter& painter, int left, int top, const std::string& name, int row) {
  painter.fillRect(left, top, kIconWidth, kIconHeight, QColor(224, 224, 208));
  painter.setPen(QColor(96, 96, 96));
  painter.drawRect(left, top, kIconWidth - 1, kIconHeight - 1);
  // "Anti-Tank" reads "AT", "Flamer" "FLA".
  const QStringList words =
      FromBytes(name).split(QRegularExpression(QStringLiteral("[ -]+")), Qt::SkipEmptyParts);
  QString text;
  if (words.size() > 1) {
    for (const QString& word : words.mid(0, 3)) text += word.front();
  } else if (!words.isEmpty()) {
    text = words.front().left(3);
  }
  text = text.toUpper();
  if (text.isEmpty()) text = QString::number(row);
  QFont small = painter.font();
  small.setPixelSize(7);
  const QFont before = painter.font();
  painter.setFont(small);
  painter.drawText(QRect(left, top, kIconWidth, kIconHeight), Qt::AlignCenter, text);
  painter.setFont(before);
}

// The defence chart: per warhead its mark in the middle, the kinetic armour as a bar to the
// left and the thermal armour to the right, each as long as the armour against that warhead,
// with that armour as a number at the sheet's edge; the bars stop short of the numbers.
void DrawDefenseChart(QPainter& painter, ReportPrinter& out, const Session& session,
                      const UnitAnalysis& a, int width) {
  out.Print(QStringLiteral("/cDefense Specs"), kLabel);
  out.Print(QStringLiteral("/cKinetic    Thermal"), kLabel);
  const int middle = width / 2;
  const int markLeft = middle - kIconWidth / 2;
  QFont small = painter.font();
  small.setPixelSize(kDefenseRowHeight);
  const QFont before = painter.font();
  const QFontMetrics metrics(small);
  const int numberWidth = metrics.horizontalAdvance(QStringLiteral("no harm"));
  const int leftEnd = kMargin + numberWidth + 2;           // kinetic bars end here
  const int rightEnd = width - kMargin - numberWidth - 2;  // thermal bars end here
  auto armourText = [](long long length) {
    return length >= kEndlessBar ? QStringLiteral("no harm") : Number(length);
  };
  for (int w = 1; w <= 6; ++w) {
    const DefenseBar& bar = a.Defense[static_cast<std::size_t>(w - 1)];
    const int top = out.Y();
    std::string name = session.ProjectSet.Warheads.Rows[static_cast<std::size_t>(w)].Name;
    if (name.empty()) name = session.StandardSet.Warheads.Rows[static_cast<std::size_t>(w)].Name;
    DrawWarheadMark(painter, markLeft, top, name, w);
    const double kinetic = a.Chassis.Armor[0];
    const double thermal = a.Chassis.Armor[1];
    for (long long d = 0; d < bar.Kinetic && markLeft - 2 - d >= leftEnd; ++d) {
      Column(painter, markLeft - 2 - static_cast<int>(d), top + 1, 7,
             ToColor(GradientColour(static_cast<double>(d), kinetic)));
    }
    const int right = markLeft + kIconWidth + 1;
    for (long long d = 0; d < bar.Thermal && right + d < rightEnd; ++d) {
      Column(painter, right + static_cast<int>(d), top + 1, 7,
             ToColor(GradientColour(static_cast<double>(d), thermal)));
    }
    painter.setFont(small);
    painter.setPen(kValue);
    const QRect row(kMargin, top - 1, width - 2 * kMargin, kDefenseRowHeight);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, armourText(bar.Kinetic));
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, armourText(bar.Thermal));
    painter.setFont(before);
    out.Note(QStringLiteral("%1: %2 / %3")
                 .arg(FromBytes(name), armourText(bar.Kinetic), armourText(bar.Thermal)));
    out.Skip(kDefenseRowHeight);
  }
  out.Skip(kLineGap);
}

// The durability bar: the chassis' share in red, the propulsion's in green and the turret's in
// blue, each marked with its icon below.
void DrawDurabilityBar(QPainter& painter, ReportPrinter& out, const UnitAnalysis& a) {
  const DurabilityBar& bar = a.Bar;
  const int top = out.Y();
  int x = kMargin;
  for (const auto& [share, colour] :
       {std::pair{bar.ChassisShare, kRed}, std::pair{bar.PropulsionShare, kGreen},
        std::pair{bar.TurretShare, kBlue}}) {
    const int pixels = static_cast<int>(
        std::clamp<long long>(RoundHalfEven(share * kDurabilityWidth), 0, kDurabilityWidth));
    painter.fillRect(x, top, pixels, 8, colour);
    x += pixels;
  }
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(kMargin - 1, top - 1, kDurabilityWidth + 1, 9);
  const IconSet& icons = IconSet::Shared();
  for (const auto& [at, icon] :
       {std::pair{bar.ChassisIcon, kChassisIcon}, std::pair{bar.PropulsionIcon, kPropulsionIcon},
        std::pair{bar.TurretIcon, kTurretIcon}}) {
    painter.drawPixmap(kMargin + at, top + 10, icons.ComponentPixmap(icon));
  }
  out.Skip(28);
}

}  // namespace

UnitReportChart::UnitReportChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picStatReport"));
}

void UnitReportChart::Redraw(int width) {
  if (session_) Draw(*session_, unit_ ? &*unit_ : nullptr, width);
}

void UnitReportChart::Draw(Session& session, const UnitTemplateData* unit, int width) {
  session_ = &session;
  lines_.clear();
  width = std::max(width, 240);
  if (!unit) {
    unit_.reset();
    picture_ = QImage(width, 1, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    setFixedHeight(1);
    update();
    return;
  }
  unit_ = *unit;
  const UnitTemplateData& t = *unit_;
  session.WriteLog("formUnits.Draw StatReport[");
  session.WriteLog("Template={\\cf3 " + t.ID + "}");
  session.WriteLog("Equipped Chassis={\\cf3 " + t.Body + "}");
  session.WriteLog("Equipped Propulsion={\\cf3 " + t.Prop + "}");

  QImage canvas(width, kTallest, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(9);
  painter.setFont(font);
  ReportPrinter out(painter, width, lines_);

  const UnitAnalysis a = AnalyseUnit(session, t);
  out.Print(QStringLiteral("Unit Analysis Report"), kRed);
  out.Empty();
  out.Pair(QStringLiteral("Internal ID: "),
           FromBytes(t.ID) + QStringLiteral(" (%1)").arg(a.StockElement));
  out.Pair(QStringLiteral("Assigned to group: "),
           FromBytes(std::string(TemplatePlayerText(t.Player))));
  out.Empty();
  out.Pair(QStringLiteral("Unit type: "), FromBytes(std::string(TemplateTypeText(t.Type))));
  // What cannot be found is said; without its chassis or propulsion the report stops there.
  if (!a.ChassisFound || !a.PropulsionFound) {
    out.Empty();
    if (!a.ChassisFound) {
      out.Print(QStringLiteral("Chassis Data Not Found;"), kRed);
      out.Print(QStringLiteral(" (") + FromBytes(t.Body) + ')', kValue);
    }
    if (!a.PropulsionFound) {
      out.Print(QStringLiteral("Propulsion Data Not Found;"), kRed);
      out.Print(QStringLiteral(" (") + FromBytes(t.Prop) + ')', kValue);
    }
  } else {
    if (!a.TurretFound) {
      out.Print(QStringLiteral("Turret Data Not Found;"), kRed);
      out.Print(QStringLiteral(" (") + FromBytes(t.Turret) + ')', kValue);
    }
    out.Pair(QStringLiteral("Built by: "), FromBytes(a.BuiltBy));
    out.Pair(QStringLiteral("Production Cost: "), Number(a.Cost) + QStringLiteral(" power"));
    out.Pair(QStringLiteral("Production Time: "),
             Number(a.BuildTime) + QStringLiteral(" build points"));
    out.Empty();
    out.Pair(QStringLiteral("Engine Output: "), FromBytes(GroupedNumber(a.Chassis.EngineOutput)));
    if (a.SpeedLimitRaised) session.WriteLog("Invalid propulsion speed limit:  Cannot be zero");
    out.Pair(QStringLiteral("Total Weight: "), FromBytes(GroupedNumber(a.Weight, true)));
    // The weight at which the engine still drives the unit at its speed limit.
    out.Pair(QStringLiteral("Full Speed up to Weight: "),
             FromBytes(GroupedNumber(a.BalanceWeight, true)));
    out.Pair(QStringLiteral("Speed Ratio: "), FromBytes(FormatNumber(a.SpeedRatio)) + '%');
    out.Pair(QStringLiteral("Speed Limit (cap): "), Number(a.MaxSpeed));
    out.Empty();
    DrawSpeedTable(painter, out, a, width);
    out.Pair(QStringLiteral("Kinetic Armor: "), Number(a.Chassis.Armor[0]));
    out.Pair(QStringLiteral("Thermal Armor: "), Number(a.Chassis.Armor[1]));
    out.Empty();
    DrawDefenseChart(painter, out, session, a, width);
    out.Pair(QStringLiteral("Total Durability: "), FromBytes(GroupedNumber(a.Durability, true)));
    out.Skip(4);
    DrawDurabilityBar(painter, out, a);
    out.Print(QStringLiteral("(chassis)"), kRed);
    out.Print(QStringLiteral("(propulsion)"), kGreen);
    out.Print(QStringLiteral("(turret)"), kBlue);
  }
  painter.end();
  picture_ = canvas.copy(0, 0, width, std::min(out.Y() + kMargin, kTallest));
  session.WriteLog("]");
  setFixedHeight(picture_.height());
  update();
}

void UnitReportChart::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.drawImage(0, 0, picture_);
}

}  // namespace tb::app
