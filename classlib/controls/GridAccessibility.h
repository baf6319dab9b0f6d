// The accessibility of the string grid, for the grid and the form's accessibility factory
// only: the table that assistive technology reads, and the news that cells changed.
#pragma once

#include <cstdint>

class QAccessibleInterface;
class QWidget;
class TStringGrid;

// A new table for Grid, whose widget is Widget; Qt's accessibility registry owns it.
QAccessibleInterface* NewGridAccessible(QWidget* Widget, TStringGrid* Grid);

// Tells assistive technology that the cells of rows FirstRow to LastRow and columns FirstCol to
// LastCol of the grid whose widget is Widget may read differently now; nothing when no reader
// listens.
void ReportGridCellsChanged(QWidget* Widget, int32_t FirstRow, int32_t LastRow, int32_t FirstCol,
                            int32_t LastCol);
