// The base of every control: a place on its form, a font, a colour, focus and Refresh.
// Each control wraps one Qt widget; program code only sees the members below. Shift+F10
// opens a control's context menu wherever the Menu key does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "classlib/graphics/Graphics.h"

class QWidget;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TControl : public TObject {
 public:
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);

  const TFont& Font() const { return ControlFont; }
  void SetFont(const TFont& Font);
  TColor Color() const { return ControlColor; }
  void SetColor(TColor Color);

  // Position in the form's tab order (lowest first) and whether Tab stops here.
  int32_t TabOrder() const { return ControlTabOrder; }
  bool TabStop() const { return ControlTabStop; }
  void SetTabOrder(int32_t TabOrder, bool TabStop);
  bool Focused() const;
  void SetFocus();

  // Repaints the control immediately, before it returns: the widget's paint runs inside
  // this call (a grid's OnDrawCell handlers included). It paints only while the control's
  // window is shown.
  void Refresh();
  // Asks for a repaint soon: the control paints once when messages are next processed,
  // however often it was asked meanwhile.
  void Invalidate();

  // What assistive technology calls the control and tells about it, beside what it shows.
  // An empty name leaves the control named by its caption or its label. Setting a different
  // description announces the change, so a screen reader can say it.
  std::string AccessibleName() const;
  void SetAccessibleName(std::string_view Name);
  std::string AccessibleDescription() const;
  void SetAccessibleDescription(std::string_view Description);

  // The Qt widget behind the control, for the class library and for tests that click
  // and type as a user would.
  QWidget* Handle() const { return Widget; }

 protected:
  explicit TControl(QWidget* Widget);

  QWidget* Widget;

 private:
  // Passes the font and colour on to the widget.
  void ApplyFontAndColor();

  TFont ControlFont;
  TColor ControlColor = clDefault;
  int32_t ControlTabOrder = -1;
  bool ControlTabStop = false;
};
