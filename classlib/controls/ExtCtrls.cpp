// The picture control on a plain widget that copies the bitmap to the screen.
#include "classlib/controls/ExtCtrls.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class ImageWidget : public QWidget {
 public:
  ImageWidget(QWidget* Parent, const TImage* Image) : QWidget(Parent), Image(Image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (Image->Picture() == nullptr) return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, Image->Picture()->Image());
  }

 private:
  const TImage* Image;
};

}  // namespace

TImage::TImage(QWidget* Parent) : TControl(new ImageWidget(Parent, this)) {}

TImage::~TImage() {
  SetPicture(nullptr);
}

void TImage::SetPicture(TBitmap* Picture) {
  // The bitmap may outlive the control, so the control unhooks itself from it.
  if (ShownPicture != nullptr) ShownPicture->Canvas.OnChange = nullptr;
  ShownPicture = Picture;
  if (ShownPicture != nullptr) {
    QWidget* Shown = Widget;
    ShownPicture->Canvas.OnChange = [Shown] { Shown->update(); };
  }
  Widget->update();
}
