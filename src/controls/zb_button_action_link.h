#pragma once
// Links a styled push button to an action: the action's text reaches the
// caption while the two are equal, its enabled state and hint the button's,
// and while the button has no glyph of its own the action's image becomes a
// one-frame glyph on the transparent magenta; a click triggers the action.
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class TZbButton;

class TZbButtonActionLink : public QObject {
 public:
  TZbButtonActionLink(TZbButton* Client, QAction* Action);

  QAction* Action() const { return FAction; }
  bool IsCaptionLinked() const;
  void Execute();

 private:
  void Action_Changed();
  void Take_Image();

  TZbButton* FClient;
  QPointer<QAction> FAction;
  QString FText;
};
