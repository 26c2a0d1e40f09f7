/*
 * Builds and runs the main window, which leads the user through the steps of a configuration. The
 * constructor creates the controls, arranges them for the device type, then reads the settings,
 * loads the language and restores the last configuration. The step and tool buttons all report to
 * Btn_Click, which tells them apart by pointer and calls a hook in windows_ or a method of this
 * class. A hook that is not set leads to an information box through Run_Step. Button clicks and
 * the save at closing run under Guarded, so that their exceptions do not reach Qt.
 */
#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "controls/zb_button.h"
#include "platform/dialogs.h"
#include "platform/file_resolver.h"
#include "platform/guarded_application.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "shell/logic/config_folders.h"
#include "shell/logic/hardware_type.h"
#include "shell/logic/program_starter.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/step_layout.h"
#include "shell/ui/new_project.h"
#include "shell/ui/open_conf.h"
#include "shell/ui/shell_glyphs.h"
#include "shell/ui/shell_look.h"

namespace {

constexpr int kFirst_Check_Ms = 60000;
// 7,200,000 ms are two hours; the first check comes one minute after the timer starts.
constexpr int kLater_Checks_Ms = 7200000;
constexpr int kStep_Left = 80;

// Plain text: names and texts come from the user and from language files,
// and "a<b>c" must not lose its "<b>".
QLabel* Make_Label(QWidget* parent, const char* name, int left, int top, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(QLatin1String(name));
  label->setFont(font);
  label->move(left, top);
  return label;
}

}  // namespace

// The order matters. Create_Controls comes first because the later calls use the labels, buttons
// and Timer_Update without testing them. Set_Lang follows Load_Language since it takes its texts
// through Lang, and follows the restoring of the configuration since it ends by showing
// Active_Conf_Name.
TFOrvantoreFirmWare::TFOrvantoreFirmWare(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FOrvantoreFirmWare"));
  setWindowIcon(shell_glyphs::Program_Icon());
  Lang_Table.clear();
  Create_Controls();
  Apply_Device_Layout();

  // An empty text means no problem. It is kept until the end, when the window has its title,
  // language and place.
  const QString folder_problem = config_folders::Set_Program_Folders();
  settings_file::Read(xml1_);
  Set_Update_Timer();

  const Device_Model& model = Current_Device_Model();
  SW_Title = QString::fromLatin1(model.title);
  SW_Code = QString::fromLatin1(model.sw_code);
  SW_Desc = QString::fromLatin1(model.description);
  setWindowTitle(SW_Title);
  L_SW_Code->setText(SW_Code);
  // The labels are in no layout, so each must be resized after its text is set, or the new text
  // would be cut at the old size.
  L_SW_Code->adjustSize();
  L_SW_Desc->setText(SW_Desc);
  L_SW_Desc->adjustSize();

  Load_Language();
  config_folders::Restore_Active_Configuration();
  Set_Lang();
  Set_Files();
  Update_Read_Back = true;
  Row_Copy_Buffer.clear();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centres the window in the area left free by task bars. rect() already has its final size,
    // fixed by Apply_Device_Layout. Without a primary screen the placing is left to the system.
    move(area.center() - rect().center());
  }
  // Said now: otherwise the first New Configuration would be refused with a
  // text about the name.
  if (!folder_problem.isEmpty())
    dialogs::Error(this, folder_problem + QStringLiteral("\nConfigurations cannot be created or saved there."));
}

TFOrvantoreFirmWare::~TFOrvantoreFirmWare() = default;

// Creates the controls once, with this window as their Qt parent, which deletes them with itself.
// The places given here are partly provisional: Apply_Device_Layout moves, shows or hides the step
// buttons afterwards.
void TFOrvantoreFirmWare::Create_Controls() {
  setFont(shell_look::Window_Font());
  shell_look::Set_Background(this, shell_look::kBackground);

  L_SW_Code = Make_Label(this, "L_SW_Code", 16, 8, shell_look::Code_Font());
  shell_look::Set_Text_Color(L_SW_Code, shell_look::kGrey);
  L_SW_Desc = Make_Label(this, "L_SW_Desc", 16, 42, shell_look::Bold_Font());
  shell_look::Set_Text_Color(L_SW_Desc, shell_look::kGrey);

  LL_Update = Make_Label(this, "LL_Update", 208, 19, shell_look::Window_Font());
  // Make_Label sets plain text, but this label carries an HTML link, and linkActivated is sent
  // only for links in rich text. It stays hidden until Timer_UpdateTimer finds a newer version.
  LL_Update->setTextFormat(Qt::RichText);
  LL_Update->hide();
  connect(LL_Update, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

  auto make_button = [this](const char* name, int left, int top, int width, int height) {
    auto* button = new TZbButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, width, height);
    button->Set_Color(shell_look::kBackground);
    button->Set_ColorWhenDown(shell_look::kPressed);
    // The pointer captured here is what Btn_Click compares with its members, so a new button also
    // needs a branch there.
    connect(button, &TZbButton::clicked, this, [this, button] { Guarded([this, button] { Btn_Click(button); }); });
    return button;
  };
  Btn_Info = make_button("Btn_Info", 516, 8, 50, 50);
  Btn_Opz = make_button("Btn_Opz", 574, 8, 50, 50);
  Btn_Close = make_button("Btn_Close", 632, 8, 50, 50);
  Btn_Info->Set_Glyph(shell_glyphs::Info());
  Btn_Opz->Set_Glyph(shell_glyphs::Options());
  Btn_Close->Set_Glyph(shell_glyphs::Close());

  L_Begin = Make_Label(this, "L_Begin", 16, 84, shell_look::Bold_Font());
  Shape2 = new QFrame(this);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
  Shape2->setGeometry(80, 70, 348, 36);
  L_Name_Conf = Make_Label(this, "L_Name_Conf", 87, 75, shell_look::Window_Font());
  L_Name_Conf_L2 = Make_Label(this, "L_Name_Conf_L2", 87, 88, shell_look::Bold_Font());
  Btn_ScanDecode = make_button("Btn_ScanDecode", 516, 70, 166, 36);

  for (int n = 0; n < 8; ++n) {
    // Names count from 1 and the array from 0: L_Step[0] is "L_Step_1".
    const QByteArray name = "L_Step_" + QByteArray::number(n + 1);
    L_Step[n] = Make_Label(this, name.constData(), 16, Step_Layout::Step_Label_Top(n + 1), shell_look::Bold_Font());
  }
  Btn_New = make_button("Btn_New", 80, 112, 170, 36);
  Btn_Open = make_button("Btn_Open", 258, 112, 170, 36);
  Btn_Prm_Gen = make_button("Btn_Prm_Gen", kStep_Left, 156, 170, 36);
  Btn_MBus = make_button("Btn_MBus", kStep_Left, 200, 170, 36);
  // Several buttons start at the same top of 244, this one, the PROFINET, SDO server and binary
  // ones among them. They would cover each other if Apply_Device_Layout did not place or hide
  // them.
  Btn_PROFIBUS_GSD = make_button("Btn_PROFIBUS_GSD", kStep_Left, 244, 170, 36);
  Btn_PROFINET_XML = make_button("Btn_PROFINET_XML", kStep_Left, 244, 170, 36);
  Btn_SDO_Server_CANopen = make_button("Btn_SDO_Server_CANopen", kStep_Left, 244, 170, 36);
  Btn_SDO_Client_CANopen = make_button("Btn_SDO_Client_CANopen", kStep_Left, 288, 170, 36);
  Btn_PDO_CANopen = make_button("Btn_PDO_CANopen", kStep_Left, 332, 170, 36);
  Btn_CANopen_EDS = make_button("Btn_CANopen_EDS", kStep_Left, 376, 170, 36);
  Btn_CreateBin = make_button("Btn_CreateBin", kStep_Left, 244, 170, 36);

  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameStyle(QFrame::HLine | QFrame::Plain);
  Shape1->setGeometry(10, 295, 674, 1);

  L_Kelvra = Make_Label(this, "L_Kelvra", 565, 260, shell_look::Window_Font());
  L_Kelvra->setText(QStringLiteral("www.kelvra.com"));
  L_Kelvra->adjustSize();
  L_Kelvra->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal, so eventFilter watches for the release of the mouse button.
  L_Kelvra->installEventFilter(this);

  Timer_Update = new QTimer(this);
  Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
  // The timer is only prepared here; Set_Update_Timer decides whether it runs.
  Timer_Update->setInterval(kFirst_Check_Ms);
  connect(Timer_Update, &QTimer::timeout, this, &TFOrvantoreFirmWare::Timer_UpdateTimer);
}

// Shows the steps the device type has and fits the window around them. All positions come from
// Layout_For_Device, so one set of controls serves every device type.
void TFOrvantoreFirmWare::Apply_Device_Layout() {
  const Step_Layout layout = Layout_For_Device(Device_Type());
  // With step_labels at 5, L_Step[0] to L_Step[4] are shown and the other three hidden.
  for (int n = 0; n < 8; ++n) L_Step[n]->setVisible(n < layout.step_labels);
  Btn_MBus->setGeometry(kStep_Left, 200, 170, 36);
  Btn_MBus->show();
  Btn_ScanDecode->setVisible(layout.scan_decode);

  const std::pair<TZbButton*, int> own_steps[] = {{Btn_PROFIBUS_GSD, layout.profibus_gsd_top},
                                                  {Btn_PROFINET_XML, layout.profinet_xml_top},
                                                  {Btn_SDO_Server_CANopen, layout.sdo_server_top},
                                                  {Btn_SDO_Client_CANopen, layout.sdo_client_top},
                                                  {Btn_PDO_CANopen, layout.pdo_top},
                                                  {Btn_CANopen_EDS, layout.eds_top}};
  for (const auto& [button, top] : own_steps) {
    // kHidden marks a step the device type lacks and is no position, so it must not reach move().
    button->setVisible(top != Step_Layout::kHidden);
    if (top != Step_Layout::kHidden) button->move(kStep_Left, top);
  }
  Btn_CreateBin->move(kStep_Left, layout.create_bin_top);
  Shape1->move(10, layout.Rule_Top());
  L_Kelvra->move(565, layout.Kelvra_Top());
  L_Kelvra->show();
  // A fixed size keeps the user from resizing the window, whose controls stand at absolute
  // positions.
  setFixedSize(layout.Client_Width(), layout.Client_Height());
}

// Takes the two dialogs that Create_New_Project and Open_Project run. With a null dialog the
// matching button does nothing.
void TFOrvantoreFirmWare::Set_Config_Dialogs(TFNew_Project* new_project, TFOpenConf* open_conf) {
  new_project_ = new_project;
  open_conf_ = open_conf;
}

// The one handler of all buttons. New, Open, Close, Info and Options come first because they work
// without a configuration; the steps after the Active_Conf_Dir test work on the open one.
void TFOrvantoreFirmWare::Btn_Click(QObject* sender) {
  // Lives until this method returns and so spans the whole step, including a modal window the step
  // runs.
  const Input_Fence::Step step(step_input_);
  if (sender == Btn_New) return Create_New_Project();
  if (sender == Btn_Open) return Open_Project();
  if (sender == Btn_Close) {
    close();
    return;
  }
  if (sender == Btn_Info) return Run_Step(windows_.show_about);
  if (sender == Btn_Opz) {
    // This hook is called directly because its result counts: true means the options were
    // accepted, so they are saved and the update timer follows them at once.
    if (!windows_.show_options) return Run_Step({});
    if (windows_.show_options()) {
      Save_Setting();
      Set_Update_Timer();
    }
    return;
  }
  // Without an open configuration the steps below have no folder to work in, so they end here with
  // text 18.
  if (Active_Conf_Dir.isEmpty()) {
    dialogs::Error(this, Lang(18));
    return;
  }
  if (sender == Btn_Prm_Gen) return Run_Step(windows_.show_par_gen);
  if (sender == Btn_MBus) return Run_Step(windows_.show_meter_bus);
  if (sender == Btn_PROFIBUS_GSD) return Run_Step(windows_.create_gsd_file);
  if (sender == Btn_PROFINET_XML) return PROFINET_XML();
  if (sender == Btn_SDO_Server_CANopen) return Run_Step(windows_.show_sdo_server);
  if (sender == Btn_SDO_Client_CANopen) return Run_Step(windows_.show_sdo_client);
  if (sender == Btn_PDO_CANopen) return Run_Step(windows_.show_pdo);
  if (sender == Btn_CANopen_EDS) return Build_EDS_File();
  if (sender == Btn_CreateBin) return Update_Device();
  if (sender == Btn_ScanDecode) return Show_Scan_Decode();
}

// Calls the hook if it is set. Methods that do more than call one hook pass an empty function,
// Run_Step({}), to show the same message when theirs is missing.
void TFOrvantoreFirmWare::Run_Step(const std::function<void()>& step) {
  if (step) {
    step();
    return;
  }
  dialogs::Information(this, QStringLiteral("This step is not available in this version."));
}

void TFOrvantoreFirmWare::PROFINET_XML() { Run_Step(windows_.profinet_xml); }

void TFOrvantoreFirmWare::Build_EDS_File() {
  // Tested before the dialog, so that the user is not asked for a file name that nothing would
  // use.
  if (!windows_.write_eds_file) return Run_Step({});
  // The dialog asks nothing itself: ".eds" may be added to the name it asked about.
  QString file = dialogs::Current().Save_File(
      this, {Lang(40), Active_Conf_Dir, QStringLiteral("Electronic Data Sheet (*.eds)"), QString(), false});
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return;
  // Only a name without a suffix gets one: "meter" becomes "meter.eds", while "meter.txt" stays as
  // typed. The question about replacing comes after this, so it concerns the file that is really
  // written.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".eds");
  if (!dialogs::Confirm_Replace(this, file)) return;
  windows_.write_eds_file(file);
}

void TFOrvantoreFirmWare::Update_Device() {
  // Both hooks are required before anything starts, so images are not compiled and saved when the
  // window that follows cannot open.
  if (!windows_.compile_and_save_images || !windows_.show_boot) return Run_Step({});
  // A failed compile or save throws: the error box shows it and the update
  // window stays closed.
  windows_.compile_and_save_images(xml1_);
  // Device type 1 gives 0. Device type 3 gives 0 when Check_Update_Serial_232 says yes and 1 when
  // not. The others give 1.
  int form_type = 1;
  if (Device_Type() == 1) form_type = 0;
  if (Device_Type() == 3) form_type = Check_Update_Serial_232() ? 0 : 1;
  windows_.show_boot(form_type);
}

// The leading :: calls the free function of the same name, which this member hides.
bool TFOrvantoreFirmWare::Check_Update_Serial_232() { return ::Check_Update_Serial_232(xml1_, Path_ParGen_XML); }

void TFOrvantoreFirmWare::Show_Scan_Decode() {
  if (!windows_.show_scan_decode) return Run_Step({});
  // The question comes only when the network file already exists; answering No leaves without
  // opening the scan.
  if (QFileInfo::exists(file_resolver::Resolve_Path(Path_M_Bus_XML)) &&
      dialogs::Message(this, dialogs::Kind::Warning, Lang(29), dialogs::Yes | dialogs::No) == dialogs::No)
    return;
  windows_.show_scan_decode(Get_XML_Code_Dev(), Path_M_Bus_XML, Is_Wireless_Device() ? 1 : 0);
}

// Sets every text of this window from the language table. It can be called again at any time after
// the controls exist, as Change_Language does.
void TFOrvantoreFirmWare::Set_Lang() {
  L_Begin->setText(Lang(0));
  L_Begin->adjustSize();
  for (int n = 0; n < 8; ++n) {
    // Texts 1 to 8 belong to the steps, so L_Step[0] takes text 1 and L_Step[7] text 8.
    L_Step[n]->setText(Lang(n + 1));
    L_Step[n]->adjustSize();
  }
  Btn_Info->setToolTip(Lang(12));
  Btn_Opz->setToolTip(Lang(13));
  Btn_Close->setToolTip(Lang(14));
  // Each row pairs a button with the numbers of its caption and its tool tip: Btn_New shows text
  // 15 and explains itself with text 22.
  const struct {
    TZbButton* button;
    int caption;
    int hint;
  } buttons[] = {{Btn_New, 15, 22},
                 {Btn_Open, 16, 23},
                 {Btn_CreateBin, 17, 26},
                 {Btn_Prm_Gen, 20, 24},
                 {Btn_MBus, 21, 25},
                 {Btn_ScanDecode, 27, 28},
                 {Btn_PROFIBUS_GSD, 30, 31},
                 {Btn_PROFINET_XML, 32, 33},
                 {Btn_SDO_Server_CANopen, 34, 35},
                 {Btn_SDO_Client_CANopen, 36, 37},
                 {Btn_PDO_CANopen, 38, 39},
                 {Btn_CANopen_EDS, 40, 41}};
  for (const auto& entry : buttons) {
    entry.button->Set_Caption(Lang(entry.caption));
    entry.button->setToolTip(Lang(entry.hint));
  }
  Show_Configuration_Labels();
}

// With no configuration open the box shows texts 9 and 10, otherwise text 11 above the
// configuration's name. Call it after each change of Active_Conf_Dir or Active_Conf_Name, since
// nothing here follows them by itself.
void TFOrvantoreFirmWare::Show_Configuration_Labels() {
  const bool none = Active_Conf_Dir.isEmpty();
  Show_In_Name_Box(L_Name_Conf, Lang(none ? 9 : 11));
  Show_In_Name_Box(L_Name_Conf_L2, none ? Lang(10) : Active_Conf_Name);
}

// A long name is cut to the box with "..." and shown whole in the tool tip,
// instead of running across the window.
void TFOrvantoreFirmWare::Show_In_Name_Box(QLabel* label, const QString& text) {
  // The gap on the left of the label is kept on the right too. With the label at 87 and the box at
  // 80 with width 348, the margin is 7 and the room 80 + 348 - 7 - 87 = 334 pixels.
  const int margin = label->x() - Shape2->x();
  const int room = Shape2->x() + Shape2->width() - margin - label->x();
  const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, room);
  label->setText(shown);
  // Qt shows a tool tip that looks like HTML as rich text, so the name is escaped first. An uncut
  // name sets an empty tip, which removes the one of an earlier, longer name.
  label->setToolTip(shown == text ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap));
  label->adjustSize();
}

// Renews the texts of this window, then those of the others through their set_lang hooks, skipping
// empty ones. It loads no language: the table must hold the new one before the call.
void TFOrvantoreFirmWare::Change_Language() {
  Set_Lang();
  for (const auto& set_lang : windows_.set_lang)
    if (set_lang) set_lang();
}

void TFOrvantoreFirmWare::Create_New_Project() {
  if (!new_project_) return;
  // Only the labels are refreshed here, from the active configuration's globals; unlike
  // Open_Project, this method does not open the configuration itself.
  if (new_project_->exec() == mrOk) Show_Configuration_Labels();
}

void TFOrvantoreFirmWare::Open_Project() {
  if (!open_conf_) return;
  if (open_conf_->exec() != mrOk) return;
  // The labels read the globals of the active configuration, so opening must come before they are
  // shown.
  config_folders::Open_Configuration(open_conf_->Name_Conf);
  Show_Configuration_Labels();
}

void TFOrvantoreFirmWare::Set_Files() { config_folders::Set_Files(); }

void TFOrvantoreFirmWare::Save_Setting() { settings_file::Write(xml1_); }

void TFOrvantoreFirmWare::Set_Update_Timer() {
  // Enabling a running timer leaves its schedule alone.
  if (Enable_Internet && Enable_Update) {
    // QTimer::start on a running timer begins its interval anew, so without this test each
    // accepted options window would put off the next check.
    if (!Timer_Update->isActive()) Timer_Update->start();
  } else
    Timer_Update->stop();
}

void TFOrvantoreFirmWare::Timer_UpdateTimer() {
  // Stopped for the length of the check, so that a slow one cannot be overtaken by the next
  // timeout. The pause until the next check counts from the end of this one.
  Timer_Update->stop();
  if (windows_.check_version && windows_.check_version()) {
    const QString target = windows_.download_page ? windows_.download_page() : QString();
    // Both parts are escaped because the label reads HTML: an "&" in the address becomes "&amp;",
    // and a quote cannot end the href early.
    LL_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), Lang(19).toHtmlEscaped()));
    LL_Update->adjustSize();
    LL_Update->show();
  } else {
    // A link shown by an earlier check disappears when the new check finds nothing.
    LL_Update->hide();
  }
  Timer_Update->setInterval(kLater_Checks_Ms);
  Timer_Update->start();
}

// The leading :: is needed to reach the free function, as the member has the same name.
void TFOrvantoreFirmWare::Start_Program(const QString& NomeSW, const QString& Parameter, int tipo) {
  ::Start_Program(NomeSW, Parameter, tipo);
}

// Opens the product page when the mouse button is released over the label, provided the hook is
// set. The event is passed on in each case, so the label still handles it.
bool TFOrvantoreFirmWare::eventFilter(QObject* watched, QEvent* event) {
  if (watched == L_Kelvra && event->type() == QEvent::MouseButtonRelease && windows_.product_page)
    QDesktopServices::openUrl(QUrl(windows_.product_page()));
  return QWidget::eventFilter(watched, event);
}

void TFOrvantoreFirmWare::closeEvent(QCloseEvent* event) {
  // A failed save is reported but does not stop the closing: Guarded takes the exception, and the
  // event is accepted afterwards.
  Guarded([this] { Save_Setting(); });
  event->accept();
}

// An error in a handler goes to the application's error box here rather than
// unwinding through Qt's event delivery, which does not expect exceptions.
void TFOrvantoreFirmWare::Guarded(const std::function<void()>& handler) { Run_Guarded(handler); }
