/*
 * Asks for the name of a new configuration and has config_folders create it. The constructor
 * builds the controls and ends with Set_Lang, which can be called again when the language changes.
 * OK and Enter both lead to Btn_OKClick, which closes the dialog on success and otherwise shows an
 * error over it.
 */
#include "shell/ui/new_project.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "controls/zb_button.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"
#include "shell/core/modal_result.h"
#include "shell/logic/config_folders.h"
#include "shell/ui/shell_look.h"
#include "shell/ui/title_panel.h"

TFNew_Project::TFNew_Project(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FNew_Project"));
  setFont(shell_look::Window_Font());
  shell_look::Set_Background(this, shell_look::kBackground);
  Title = new Title_Panel(this);
  Label1 = new QLabel(this);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setObjectName(QStringLiteral("Label1"));
  E_New_Proj = new QLineEdit(this);
  E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
  // Enter in the edit confirms like OK.
  connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);

  Btn_OK = new TZbButton(this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->setFixedSize(81, 25);
  connect(Btn_OK, &TZbButton::clicked, this, &TFNew_Project::Btn_OKClick);
  Btn_Cancel = new TZbButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setFixedSize(81, 25);
  // Cancel closes the dialog through its modal result. Btn_OK is given none, because Btn_OKClick
  // must first know whether the folder could be created.
  Btn_Cancel->Set_ModalResult(mrCancel);
  Btn_Cancel->Set_Cancel(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Btn_OK);
  buttons->addWidget(Btn_Cancel);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 8, 16, 12);
  body->addWidget(Label1);
  body->addWidget(E_New_Proj);
  body->addStretch();
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Title);
  layout->addLayout(body);

  setFixedSize(331, 162);
  // Runs last because it writes into the title panel, label, edit and buttons, which must exist by
  // then.
  Set_Lang();
}

void TFNew_Project::Set_Lang() {
  setWindowTitle(Lang(100));
  Title->L_SW_Desc->setText(Lang(101));
  Label1->setText(Lang(102));
  Btn_OK->Set_Caption(Lang(103));
  Btn_Cancel->Set_Caption(Lang(104));
  E_New_Proj->setToolTip(Lang(108));
  Btn_OK->setToolTip(Lang(109));
  Btn_Cancel->setToolTip(Lang(110));
}

// Once per opening: a window restored from minimised (a show event of the
// window system) keeps the name being typed.
void TFNew_Project::showEvent(QShowEvent* event) {
  // Only a show made by the program itself clears the edit, so a name left from an earlier opening
  // does not come back.
  if (!event->spontaneous()) {
    E_New_Proj->clear();
    E_New_Proj->setFocus();
  }
  QDialog::showEvent(event);
}

void TFNew_Project::Btn_OKClick() {
  using config_folders::Create_Result;
  QString reason;
  // The name is passed on exactly as typed; the result alone tells whether it was accepted. reason
  // is shown only for Cannot_Create.
  const Create_Result result = config_folders::Create_Configuration(E_New_Proj->text(), &reason);
  if (result == Create_Result::Created) {
    accept();
    return;
  }
  // The system's reason follows the text: the user learns why the folder was refused.
  const int text = static_cast<int>(result == Create_Result::Cannot_Create ? Create_Result::Not_Valid : result);
  // The result values other than Created serve as Lang text numbers, so the enum and the language
  // texts must stay in step. Cannot_Create borrows the text of Not_Valid and adds a line break and
  // reason; the other refusals show their own text alone.
  dialogs::Error(this, result == Create_Result::Cannot_Create ? Lang(text) + QLatin1Char('\n') + reason : Lang(text));
}
