// Layout of the Scan & Decode window: the settings rows by method and the
// panels and buttons of the five states.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <vector>

#include "controls/zb_button.h"
#include "scan/window/scan_decode_geometry.h"
#include "scan/window/scan_decode_window.h"
#include "shell/core/globals.h"
#include "shell/ui/title_panel.h"

namespace {

using namespace scan_geometry;

// One settings row: the label (at the heading or field x) and the control at x 176.
struct Row {
  // Not always a QLabel: a check box takes this place too, alone or with a control beside it.
  QWidget* label;
  // Null for headings and for check boxes that fill the row alone.
  QWidget* control = nullptr;
  int label_x = kLabel_X;
};

}  // namespace

// Sizes the window and its panels, collects the rows the current method needs, places them and
// ends by applying the current state. It can run again at any time after all controls are made,
// since it works out every place afresh.
void TFScanDecode::Move_Object_Type_Form() {
  const int height = Form_Type == 1 ? kHeight_Wireless : kHeight_Wired;
  setFixedSize(kWidth, height);
  Title->setGeometry(0, 0, kWidth, kTitle_Height);
  // What is left between title and buttons: 523 - 62 - 52 = 409 pixels high for the wired form,
  // 457 for the wireless one.
  const QRect panel(0, kTitle_Height, kWidth, height - kTitle_Height - kButtons_Band);
  for (QFrame* p : {P_Main, P_TreeView, P_View_Wireless}) p->setGeometry(panel);
  // The list and the tree below both end 8 pixels above the panel's bottom: 52 + height - 60 and
  // 32 + height - 40.
  LB_AvailableDevice->setGeometry(kHeading_X, 52, panel.width() - 2 * kHeading_X, panel.height() - 60);
  VST->setGeometry(kHeading_X, 32, panel.width() - 2 * kHeading_X, panel.height() - 40);
  // 176 + 80 = 256, which leaves 680 - 16 - 256 = 408 pixels for the end text.
  const int end_x = kControl_X + L_Num_Slave->width();
  // Two lines above the tree: the longer reasons wrap rather than being cut.
  L_Scan_End->setGeometry(end_x, 2, panel.width() - kHeading_X - end_x, 30);

  const bool wireless = Wireless_Method();
  std::vector<std::vector<Row>> blocks;
  if (Form_Type == 1) blocks.push_back({{L_ScanMethod, CB_ScanMethod}});
  if (!wireless) blocks.push_back({{L_ScanBy, CB_ScanBy}});
  // The first edit stands for the whole address; the other three and the dots take their height
  // from it below.
  std::vector<Row> link{{L_HardwareType, CB_HardwareType}, {L_IP, E_IP[0]}};
  if (wireless) link.push_back({L_Port, E_Port});
  blocks.push_back(link);
  if (wireless)
    blocks.push_back({{L_MBus_ParGen, nullptr, kHeading_X},
                      {L_wMBus_Mode, CB_wMBus_Mode},
                      {L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel}});
  else
    blocks.push_back(
        {{L_MBus_ParGen, nullptr, kHeading_X}, {L_MBus_Baud, CB_MBus_Baud}, {L_MBus_Parity, CB_MBus_Parity}});
  std::vector<Row> options{{L_Option_Scan, nullptr, kHeading_X}};
  if (!wireless) {
    options.push_back({CB_Opt_App_Reset});
    options.push_back({CB_Opt_SND_NKE});
    options.push_back({L_Opt_Cut_After, E_Opt_Cut_After});
    options.push_back({CB_Opt_Use_Fix_C_Field, CB_Opt_Use_Fix_C_Field_Value});
  }
  options.push_back({CB_Opt_Check_BCD_to_Int});
  options.push_back({CB_Opt_Enable_Remote_Scan});
  blocks.push_back(options);

  // Everything hidden first; the rows of the method come back in their places.
  for (QWidget* child : P_Main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->hide();
  // Starts one block step too high to make up for the first additions: 16 - 32 = -16, plus 8 for
  // the block and 24 for the row, gives 16. A later block's first row lies 8 + 24 = 32 below the
  // row before it.
  int y = kFirst_Row - kBlock_Step;
  for (const std::vector<Row>& block : blocks) {
    y += kBlock_Step - kRow_Step;
    for (const Row& row : block) {
      y += kRow_Step;
      // Labels are 18 high in a 22-pixel row, so 2 more pixels centre them.
      const bool is_label = qobject_cast<QLabel*>(row.label) != nullptr;
      row.label->move(row.label_x, y + (is_label ? 2 : 0));
      row.label->show();
      if (row.control == nullptr) continue;
      row.control->move(kControl_X, y);
      row.control->show();
    }
  }
  // The address row is always there: its other three edits and the dots.
  const int ip_y = E_IP[0]->y();
  for (int i = 0; i < 4; ++i) {
    E_IP[size_t(i)]->move(kIP_X[i], ip_y);
    E_IP[size_t(i)]->show();
  }
  for (int i = 0; i < 3; ++i) {
    L_IP_Dot[size_t(i)]->move(kIP_Dot_X[i], ip_y + 2);
    L_IP_Dot[size_t(i)]->show();
  }
  Form_Style(state_);
}

// Shows the panel and buttons of a state: 1 settings, 2 and 3 the wired scan running and ended, 4
// and 5 the wireless one. The state is kept, so that a later layout can apply it again.
void TFScanDecode::Form_Style(int state) {
  state_ = state;
  {
    // Unblocked, a changed index would run Move_Object_Type_Form, and through it this method, from
    // inside this call.
    const QSignalBlocker quiet(CB_HardwareType);
    CB_HardwareType->setCurrentIndex(0);
  }
  CB_HardwareType->setEnabled(false);

  const int height = Form_Type == 1 ? kHeight_Wireless : kHeight_Wired;
  // Centres the button in its band: 523 - 52 + (52 - 30) / 2 = 482 for the wired form.
  const int button_y = height - kButtons_Band + (kButtons_Band - kButton_Height) / 2;
  const auto place_right_of = [](TZbButton* button, const QWidget* left) {
    button->move(left->x() + left->width() + kButton_Gap, left->y());
  };
  for (TZbButton* button :
       {Btn_StartScan, Btn_StopScan, Btn_AbortScan, Btn_NewScan, Btn_SaveConf, Btn_SaveConfManual}) {
    // All go back to the start place and are hidden, so each state below moves and shows just the
    // ones it needs.
    button->move(kStart_X, button_y);
    button->hide();
  }

  const bool running = state == 2 || state == 4;
  const bool ended = state == 3 || state == 5;
  P_Main->setVisible(state == 1);
  P_TreeView->setVisible(state == 2 || state == 3);
  P_View_Wireless->setVisible(state == 4 || state == 5);
  if (state == 2 || state == 3) {
    P_TreeView->raise();
    L_ScanProgress->setText(Lang(state == 2 ? 718 : 719).replace(QLatin1String("&&"), QLatin1String("&")));
    // The list and the tree overlap, so just one shows: the list during the scan, the tree after
    // it.
    L_AvailableDevice->setVisible(state == 2);
    LB_AvailableDevice->setVisible(state == 2);
    L_Num_Slave->setVisible(state == 3);
    L_Scan_End->setVisible(state == 3);
    VST->setVisible(state == 3);
  }
  if (state == 4 || state == 5) {
    P_View_Wireless->raise();
    L_Wireless_End->setVisible(state == 5);
  }

  // A stop that was waiting for the scan's end is over with any new state.
  Btn_StopScan->setEnabled(true);
  Btn_StopScan->Set_Caption(Lang(722));
  if (state == 1) {
    Btn_StartScan->show();
  } else if (running) {
    Btn_StopScan->show();
    place_right_of(Btn_AbortScan, Btn_StopScan);
    Btn_AbortScan->show();
  } else if (ended) {
    Btn_NewScan->show();
    // Btn_StopScan is hidden here but has the same place and size as Btn_NewScan, so this button
    // lands at 16 + 150 + 8 = 174, right of the visible one.
    place_right_of(Btn_SaveConf, Btn_StopScan);
    Btn_SaveConf->show();
    place_right_of(Btn_SaveConfManual, Btn_SaveConf);
    Btn_SaveConfManual->show();
  }
}
