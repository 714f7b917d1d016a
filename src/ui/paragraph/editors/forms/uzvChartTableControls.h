// What the chart and table editors' pages share: a caption naming its control, and a grid of
// switches two to a row.
#pragma once

#include <span>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// The translated caption, its buddy the control it names.
QLabel* BuddyCaption(QWidget* parent, const char* text, QWidget* buddy);
// The switches below what the column holds, two to a row in their order.
void AddSwitchGrid(QVBoxLayout* column, std::span<QCheckBox* const> switches);
