/*
 * Captures what a QPainter draws as plain records instead of pixels, so that output can be
 * examined afterwards. The device hands QPainter its engine; the engine keeps the latest painter
 * state, maps each shape it records to device coordinates and appends it to the device's public
 * lists, tagged with the device's current Page. The engine only reads Page, so code that draws
 * several pages has to advance it between them. Clear empties the lists before another run.
 */
#include "recording_device.h"

#include <QPaintEngineState>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <cmath>

class Recording_Engine : public QPaintEngine {
 public:
  // AllFeatures tells QPainter the engine handles everything itself, so coordinates arrive
  // untransformed and the transform comes through updateState.
  explicit Recording_Engine(Recording_Device& device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // Only the fields flagged dirty are copied; the others must keep their earlier values, since
  // later draw calls rely on them.
  void updateState(const QPaintEngineState& state) override {
    const auto dirty = state.state();
    if (dirty & DirtyTransform) transform_ = state.transform();
    if (dirty & DirtyPen) pen_ = state.pen();
    if (dirty & DirtyBrush) brush_ = state.brush();
    if (dirty & DirtyFont) font_ = state.font();
  }

  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      Recorded_Rect r;
      r.Rect = transform_.mapRect(rects[i]);
      // Without a brush, Fill keeps its default, which separates outlines from filled rectangles.
      if (brush_.style() != Qt::NoBrush) r.Fill = brush_.color();
      r.Page = device_.Page;
      device_.Rects.push_back(r);
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF f(rects[i]);
      drawRects(&f, 1);
    }
  }

  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i)
      device_.Lines.push_back({transform_.map(lines[i]), pen_.widthF() * transform_.m11(), device_.Page});
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF f(lines[i]);
      drawLines(&f, 1);
    }
  }

  void drawPath(const QPainterPath& path) override {
    // Only the bounding box of the mapped path survives, without the pen's width; an invalid
    // QColor marks an unfilled path.
    device_.Rects.push_back({transform_.map(path).boundingRect(),
                             brush_.style() != Qt::NoBrush ? brush_.color() : QColor(), device_.Page});
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << points[i];
    device_.Rects.push_back({transform_.map(poly).boundingRect(),
                             brush_.style() != Qt::NoBrush ? brush_.color() : QColor(), device_.Page});
  }

  void drawPoints(const QPointF*, int) override {}

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // Device y points down, so the sign is flipped to make counterclockwise positive: rotate(-90)
    // gives m11 = 0, m12 = -1 and an angle of 90.
    const qreal angle = -std::atan2(transform_.m12(), transform_.m11()) * 180.0 / M_PI;
    // Taking the length of the first matrix row keeps the scale independent of rotation: an
    // unscaled quarter turn still yields 1.
    const qreal scale = std::hypot(transform_.m11(), transform_.m12());
    device_.Texts.push_back({item.text(), transform_.map(p), item.font(), device_.Page, angle, scale, pen_.color()});
  }

  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
    device_.Images.push_back({transform_.mapRect(r), device_.Page});
  }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    device_.Images.push_back({transform_.mapRect(r), device_.Page});
  }
  // One entry covers the whole target area, however many tiles fill it.
  void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override {
    device_.Images.push_back({transform_.mapRect(r), device_.Page});
  }

 private:
  Recording_Device& device_;
  QTransform transform_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
};

Recording_Device::Recording_Device(int width, int height, int dpi)
    : width_(width), height_(height), dpi_(dpi), engine_(std::make_unique<Recording_Engine>(*this)) {}

Recording_Device::~Recording_Device() = default;

QPaintEngine* Recording_Device::paintEngine() const { return engine_.get(); }

int Recording_Device::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return width_;
    case PdmHeight:
      return height_;
    case PdmWidthMM:
      // Converts dots to millimetres at 25.4 per inch and truncates: 2480 dots at 300 dpi are
      // 209.97, reported as 209.
      return int(width_ * 25.4 / dpi_);
    case PdmHeightMM:
      return int(height_ * 25.4 / dpi_);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return dpi_;
    case PdmNumColors:
      return 0x7fffffff;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      // Qt expects this ratio in fixed point, so 1 is multiplied by its scale factor.
      return int(QPaintDevice::devicePixelRatioFScale());
    default:
      return 0;
  }
}

void Recording_Device::Clear() {
  Texts.clear();
  Lines.clear();
  Rects.clear();
  Images.clear();
  Page = 0;
}

// Only the recorded text is trimmed, so " Total " matches "Total", but a search string with outer
// spaces finds nothing. Matches are copies in drawing order.
std::vector<Recorded_Text> Recording_Device::Find(const QString& text) const {
  std::vector<Recorded_Text> out;
  for (const auto& t : Texts)
    if (t.Text.trimmed() == text) out.push_back(t);
  return out;
}

// Strings stay untrimmed and repeated ones are kept, in drawing order across pages.
QStringList Recording_Device::All_Texts() const {
  QStringList out;
  for (const auto& t : Texts) out << t.Text;
  return out;
}
