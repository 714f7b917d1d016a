/*
 * Ties captions to their controls and lays switches out in a grid.
 */
#include "uzvChartTableControls.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"

QLabel* BuddyCaption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* l = new QLabel(ZvTr(text), parent);
  l->setBuddy(buddy);
  return l;
}

void AddSwitchGrid(QVBoxLayout* column, std::span<QCheckBox* const> switches) {
  auto* grid = new QGridLayout;
  // Fills row by row: index 3 lands in row 1, column 1.
  for (int n = 0; n < int(switches.size()); ++n) grid->addWidget(switches[size_t(n)], n / 2, n % 2);
  column->addLayout(grid);
}
