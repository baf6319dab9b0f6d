// The picture control on a plain widget that copies the bitmap to the screen.
#include "classlib/controls/ExtCtrls.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

// The widget's paint, which raises the control's OnPaint first.
class TImagePainting : public QWidget {
 public:
  TImagePainting(QWidget* Parent, TImage* Image) : QWidget(Parent), Image(Image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (Image->OnPaint) {
      // This paint shows whatever the handler draws, so its changes ask for no other.
      Image->InPaint = true;
      Image->OnPaint(Image);
      Image->InPaint = false;
    }
    QPainter Painter(this);
    const QImage& Picture = Image->ShownPicture.Image();
    const double Ratio = Image->ShownPicture.DevicePixelRatio();
    if (Ratio == 1) {
      Painter.drawImage(0, 0, Picture);
    } else {
      // A picture drawn at the screen's resolution: each of its pixels is one pixel of the
      // screen, so it covers its size divided by the ratio.
      Painter.drawImage(QRectF(0, 0, Picture.width() / Ratio, Picture.height() / Ratio), Picture);
    }
  }

 private:
  TImage* Image;
};

TImage::TImage(QWidget* Parent) : TControl(new TImagePainting(Parent, this)) {
  // The bitmap is the control's own and dies with it, so the hook never outlives either.
  QWidget* Shown = Widget;
  ShownPicture.Canvas.OnChange = [this, Shown] {
    if (!InPaint) Shown->update();
  };
}

TCanvas& TImage::Canvas() {
  if (ShownPicture.Width() == 0 || ShownPicture.Height() == 0) {
    ShownPicture.SetSize(Width(), Height());
  }
  return ShownPicture.Canvas;
}

double TImage::DevicePixelRatio() const {
  return Widget->devicePixelRatioF();
}

QAccessibleInterface* ImageAccessibleInterface(QObject* Object) {
  auto* Widget = dynamic_cast<TImagePainting*>(Object);
  return Widget == nullptr ? nullptr : new QAccessibleWidget(Widget, QAccessible::Graphic);
}
