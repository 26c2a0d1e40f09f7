#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/atomic_file.h"
#include "platform/file_resolver.h"

namespace dialogs {
namespace {

bool On_Screen(const QWidget* widget) {
  const QWidget* window = widget->window();
  return window->isVisible() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
}

class Qt_Provider : public Provider {
 public:
  int Message(QWidget* parent, Kind kind, const QString& text, int buttons) override {
    QMessageBox box(Box_Parent(parent));
    // Names, paths and file errors come from the user and from files: "a<b>c"
    // is shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(Title(kind));
    box.setIcon(Icon(kind));
    const std::pair<int, QMessageBox::StandardButton> map[] = {
        {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes}, {No, QMessageBox::No}};
    for (const auto& [ours, theirs] : map)
      if (buttons & ours) box.addButton(theirs);
    if ((buttons & Default_No) && (buttons & No)) box.setDefaultButton(QMessageBox::No);
    open_.push_back({parent, &box});
    // The window whose keys the box takes for a while.
    QPointer<QWidget> had_keys = QApplication::activeWindow();
    const int pressed = box.exec();
    std::erase_if(open_, [&box](const Open_Box& open) { return open.box == &box; });
    Give_Keys_Back(had_keys);
    for (const auto& [ours, theirs] : map)
      if (pressed == theirs) return ours;
    // Closed by the window's close box: the box's escape answer.
    if (buttons & Cancel) return Cancel;
    if (buttons & No) return No;
    return Ok;
  }

  QString Open_File(QWidget* parent, const File_Request& r) override {
    return QFileDialog::getOpenFileName(Box_Parent(parent), r.title, Start(r), r.filter);
  }

  QString Save_File(QWidget* parent, const File_Request& r) override {
    const QFileDialog::Options options =
        r.confirm_overwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getSaveFileName(Box_Parent(parent), r.title, Start(r), r.filter, nullptr, options);
  }

  // Without a window manager nothing makes the window active again when the
  // box closes: its keys would go nowhere until it is clicked. Asked once the
  // box is gone (its window's end deactivates whatever is active then), even
  // when Qt still counts the window active. The keys then go to the widget
  // that the window's own code gave the focus meanwhile.
  static void Give_Keys_Back(const QPointer<QWidget>& window) {
    if (window.isNull()) return;
    QTimer::singleShot(0, window, [window] {
      if (window.isNull() || !window->isVisible()) return;
      // Another modal window shown meanwhile keeps the keys.
      if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window) return;
      window->activateWindow();
    });
  }

  void Dismiss(QWidget* parent) override {
    // No button's answer: the box answers as its close box does.
    for (const Open_Box& open : open_)
      if (open.parent == parent) open.box->done(-1);
  }

 private:
  struct Open_Box {
    QWidget* parent;
    QMessageBox* box;
  };
  // The boxes being shown, nested ones last.
  std::vector<Open_Box> open_;

  static QString Start(const File_Request& r) {
    if (r.default_name.isEmpty()) return r.folder;
    return r.folder.isEmpty() ? r.default_name : r.folder + QLatin1Char('/') + r.default_name;
  }
  static QString Title(Kind kind) {
    switch (kind) {
      case Kind::Error:
        return QStringLiteral("Error");
      case Kind::Warning:
        return QStringLiteral("Warning");
      case Kind::Confirmation:
        return QStringLiteral("Confirm");
      case Kind::Information:
        return QStringLiteral("Information");
    }
    return {};
  }
  static QMessageBox::Icon Icon(Kind kind) {
    switch (kind) {
      case Kind::Error:
        return QMessageBox::Critical;
      case Kind::Warning:
        return QMessageBox::Warning;
      case Kind::Confirmation:
        return QMessageBox::Question;
      case Kind::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
  }
};

std::unique_ptr<Provider>& Slot() {
  static std::unique_ptr<Provider> provider = std::make_unique<Qt_Provider>();
  return provider;
}

}  // namespace

QWidget* Box_Parent(QWidget* wanted) {
  for (QWidget* widget = wanted; widget != nullptr; widget = widget->window()->parentWidget())
    if (On_Screen(widget)) return widget;
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && On_Screen(active)) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (On_Screen(top) && qobject_cast<QMessageBox*>(top) == nullptr) return top;
  return wanted;
}

Provider& Current() { return *Slot(); }
void Install(std::unique_ptr<Provider> provider) { Slot() = std::move(provider); }
void Restore_Default() { Slot() = std::make_unique<Qt_Provider>(); }

int Scripted_Provider::Message(QWidget*, Kind kind, const QString& text, int buttons) {
  messages.push_back({kind, text, buttons});
  if (!message_answers.empty()) {
    const int answer = message_answers.front();
    message_answers.pop_front();
    return answer;
  }
  if ((buttons & Default_No) && (buttons & No)) return No;
  if (buttons & Ok) return Ok;
  if (buttons & Yes) return Yes;
  return buttons;
}

QString Scripted_Provider::Open_File(QWidget*, const File_Request& request) {
  file_requests.push_back(request);
  if (file_answers.empty()) return {};
  QString answer = file_answers.front();
  file_answers.pop_front();
  return answer;
}

QString Scripted_Provider::Save_File(QWidget* parent, const File_Request& request) {
  return Open_File(parent, request);
}

Scripted_Scope::Scripted_Scope() {
  auto provider = std::make_unique<Scripted_Provider>();
  provider_ = provider.get();
  Install(std::move(provider));
}

Scripted_Scope::~Scripted_Scope() { Restore_Default(); }

bool Confirm_Replace(QWidget* parent, QString& path, const QString& question) {
  path = file_resolver::Resolve_Path(path);
  // What the save would refuse (a folder or a FIFO in the file's place, a
  // file or folder the user may not write) is refused now: a question first
  // would only lead to the refusal.
  QString target;
  try {
    atomic_file::Check_Target(path);
    target = atomic_file::Real_Target(path);
  } catch (const File_Write_Error& e) {
    Message(parent, Kind::Error, QString::fromUtf8(e.what()), Ok);
    return false;
  }
  const bool exists = QFileInfo::exists(target);
  // A link is kept and the file it leads to is written: the question names that file.
  if (QFileInfo(path).isSymLink()) {
    const QString link = QStringLiteral("\"%1\" is a link to \"%2\"").arg(path, target);
    const QString text =
        !exists              ? link + QStringLiteral(", which does not exist yet. Do you want to save the file there?")
        : question.isEmpty() ? link + QStringLiteral(", which already exists. Do you want to replace it?")
                             : link + QStringLiteral(".\n") + question;
    return Message(parent, Kind::Confirmation, text, Yes | No) == Yes;
  }
  if (!exists) return true;
  const QString text =
      question.isEmpty() ? QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(path) : question;
  return Message(parent, Kind::Confirmation, text, Yes | No) == Yes;
}

}  // namespace dialogs
