// The picture control: shows its bitmap at the bitmap's own size at the control's top-left
// corner.
#pragma once

#include "classlib/controls/Controls.h"

class QObject;
class QAccessibleInterface;

// Assistive technology reads the control as a picture with the control's accessible name
// and description.
class TImage : public TControl {
 public:
  explicit TImage(QWidget* Parent);

  // The bitmap shown, the control's own: it paints again whenever the bitmap changes. To show
  // another bitmap, Picture().Assign(Other) copies it. No stretching and no centring: what
  // lies outside the control is not seen, and the form's colour shows where the picture does
  // not reach.
  TBitmap& Picture() { return ShownPicture; }
  const TBitmap& Picture() const { return ShownPicture; }
  // The picture's canvas: drawing on it changes the picture itself, which the control shows
  // the next time it paints. An empty picture first becomes a white bitmap of the control's
  // size, so that there is always something to draw on.
  TCanvas& Canvas();

  // How many pixels of the screen one pixel of the control takes: 1 on an ordinary screen, 2
  // at 200 %, 1.25 or 1.5 between. A picture drawn at that ratio (TBitmap::SetDevicePixelRatio)
  // shows sharp.
  double DevicePixelRatio() const;

  // Raised each time the control paints, just before it copies its picture to the screen:
  // the place to bring the picture up to date, or to copy into it a bitmap that is drawn
  // elsewhere. What the handler draws shows in this paint and asks for no further one.
  TNotifyEvent OnPaint;

 private:
  friend class TImagePainting;
  TBitmap ShownPicture;
  bool InPaint = false;
};

// For the form's accessibility factory: the picture that assistive technology reads for an
// image's widget, or nullptr for any other object.
QAccessibleInterface* ImageAccessibleInterface(QObject* Object);
