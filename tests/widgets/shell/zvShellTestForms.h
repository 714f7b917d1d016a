// Windows made the way the program makes them, for the base window tests.
#pragma once

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvCustomForm.h"
#include "sDVLabel.h"

// An edit of its own class: its placeholder is not the plain edit's.
class TDerivedEdit : public QLineEdit {
  Q_OBJECT
public:
  using QLineEdit::QLineEdit;
};

// A window as the program makes them: controls first, then the translation and colours.
class TSampleForm : public TZvCustomForm {
  Q_OBJECT
public:
  TSampleForm() {
    setWindowTitle("Information");
    auto* l = new QVBoxLayout(this);
    button = new QPushButton("Cancel", this);
    check = new QCheckBox("Do not show this message again", this);
    plainEdit = new QLineEdit(this);
    plainEdit->setPlaceholderText("Warning");
    plainEdit->setText("Error");
    derivedEdit = new TDerivedEdit(this);
    derivedEdit->setPlaceholderText("Warning");
    lblNewThing = new QLabel("Version", this);
    lblNewThing->setObjectName("lblNewThing");
    link = new TDVLabel(this);
    link->setText("Help");
    link->SetHyperLink(true);
    html = new TDVHtmlLabel(this);
    html->SetMarkup(QStringLiteral("<p align=\"center\">See <a href=\"https://example.org/x\">this</a> & "
                                   "<font color=\"#ff0000\">that</font></p>"));
    pnlInfoTop = new QWidget(this);
    pnlInfoTop->setObjectName("pnlInfoTop");
    shpST = new QFrame(this);
    shpST->setObjectName("shpST");
    otherShape = new QFrame(this);
    otherShape->setObjectName("shpOther");
    for (QWidget* w : std::initializer_list<QWidget*>{button, check, plainEdit, derivedEdit, lblNewThing, link, html,
                                                      pnlInfoTop, shpST, otherShape})
      l->addWidget(w);
    FormCreated();
  }
  QPushButton* button;
  QCheckBox* check;
  QLineEdit* plainEdit;
  TDerivedEdit* derivedEdit;
  QLabel* lblNewThing;
  TDVLabel* link;
  TDVHtmlLabel* html;
  QWidget* pnlInfoTop;
  QFrame* shpST;
  QFrame* otherShape;
};

