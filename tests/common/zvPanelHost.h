// The paragraph panel's ways out answered by a test: each by the function set for it, one left
// unset by the host the panel had before (the topics frame's, or the panel's own ways). The
// test host is a child of the panel, made at the first call, so it lives as long as the panel.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

#include "fzvFrameBrick.h"
#include "uzvParagraphPanelHost.h"

namespace zvtest {

struct TPanelHost : QObject, IZvParagraphPanelHost {
  TPanelHost(TZvFrameBrick& panel) : QObject(&panel), Next(panel.Host()) {
    setObjectName(QStringLiteral("zvtestPanelHost"));
  }
  // Modal dialogs, the add-paragraph wizard (made without its object browser once set), work
  // frames, the services' download and web addresses.
  std::function<int(QDialog& dialog)> Dialog;
  std::function<int(TZvDialogAddParagraph& wizard)> Wizard;
  std::function<void(int frame, int tag)> Frame;
  std::function<bool()> Backup;
  std::function<bool(const QString& url)> Url;
  // What deleting the last paragraph falls back on.
  std::function<void(QObject* sender)> ItemDeletion;
  std::function<void(QObject* sender)> TopicDeletion;
  std::function<void()> TopicOptions;
  IZvParagraphPanelHost& Next;

  int ExecDialog(QDialog& dialog) override { return Dialog ? Dialog(dialog) : Next.ExecDialog(dialog); }
  int ExecAddParagraph(TZvDialogAddParagraph& wizard) override {
    return Wizard ? Wizard(wizard) : Next.ExecAddParagraph(wizard);
  }
  bool WizardChooser() const override { return !Wizard && Next.WizardChooser(); }
  void GotoFrame(TZvFrameId frame, int tag) override {
    if (Frame)
      Frame(int(frame), tag);
    else
      Next.GotoFrame(frame, tag);
  }
  bool BackupServicesData() override { return Backup ? Backup() : Next.BackupServicesData(); }
  bool OpenUrl(const QString& url) override { return Url ? Url(url) : Next.OpenUrl(url); }
  void DeleteItem(QObject* sender) override { ItemDeletion ? ItemDeletion(sender) : Next.DeleteItem(sender); }
  void DeleteTopic(QObject* sender) override { TopicDeletion ? TopicDeletion(sender) : Next.DeleteTopic(sender); }
  void ShowTopicOptions() override { TopicOptions ? TopicOptions() : Next.ShowTopicOptions(); }
};

// The test host of the panel, set as its host at the first call.
inline TPanelHost& PanelHost(TZvFrameBrick& panel) {
  if (auto* host = dynamic_cast<TPanelHost*>(
          panel.findChild<QObject*>(QStringLiteral("zvtestPanelHost"), Qt::FindDirectChildrenOnly)))
    return *host;
  auto* host = new TPanelHost(panel);
  panel.SetHost(host);
  return *host;
}

} // namespace zvtest
