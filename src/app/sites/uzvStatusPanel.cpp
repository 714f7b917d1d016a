/*
 * Stacks a title, details and an OK button in the given panel, which owns them through Qt's
 * parenting; both labels start empty and the button unconnected.
 */
#include "uzvStatusPanel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"

TZvStatusPanel BuildStatusPanel(QWidget* panel, const QString& titleName, const QString& detailsName,
                                const QString& okName) {
  TZvStatusPanel p;
  p.Layout = new QVBoxLayout(panel);
  p.Title = new QLabel(panel);
  p.Title->setObjectName(titleName);
  QFont f = p.Title->font();
  f.setBold(true);
  p.Title->setFont(f);
  p.Details = new QLabel(panel);
  p.Details->setObjectName(detailsName);
  p.Details->setWordWrap(true);
  p.Ok = new QPushButton(ZvTr("OK"), panel);
  p.Ok->setObjectName(okName);
  p.Layout->addWidget(p.Title);
  p.Layout->addWidget(p.Details);
  // The left alignment keeps the button at its own width instead of stretching across the panel.
  p.Layout->addWidget(p.Ok, 0, Qt::AlignLeft);
  return p;
}
