// The picture control: shows a bitmap at its own size at the control's top-left corner.
#pragma once

#include "classlib/controls/Controls.h"

class TImage : public TControl {
 public:
  explicit TImage(QWidget* Parent);
  ~TImage() override;
  // The bitmap shown; the control does not own it, and paints again whenever it changes. No
  // stretching and no centring: what lies outside the control is not seen, and the form's colour
  // shows where the picture does not reach.
  TBitmap* Picture() const { return ShownPicture; }
  void SetPicture(TBitmap* Picture);
  // The picture's canvas: drawing on it changes the picture itself, which the control
  // shows the next time it paints.
  TCanvas& Canvas() const { return ShownPicture->Canvas; }

 private:
  TBitmap* ShownPicture = nullptr;
};
