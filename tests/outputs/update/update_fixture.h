#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <deque>

#include "platform/icmp_echo.h"
#include "platform/program_folder.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/logic/com_ports.h"
#include "support/temp_dir.h"

// An echo peer that answers from a script (then always `otherwise`).
class Scripted_Echo : public Echo_Client {
 public:
  std::deque<Echo_Outcome> answers;
  Echo_Outcome otherwise = Echo_Outcome::Reply_Without_Data;
  QStringList hosts;
  std::function<void()> during_echo;
  Echo_Outcome Echo(const QString& host, const QByteArray&, int) override {
    hosts << host;
    if (during_echo) during_echo();
    if (answers.empty()) return otherwise;
    const Echo_Outcome next = answers.front();
    answers.pop_front();
    return next;
  }
};

// The texts and stored choices the update window starts from in each test.
inline void Reset_Update_Window_Globals() {
  Load_Default_Texts();
  SW_Code = "SW58221";
  Update_Option_Index = 0;
  Update_Read_Back = true;
}

// A stand-in updater `name` in `folder`: it records its arguments (one a line)
// in started.txt beside it, adds a line to starts.txt, sleeps and ends with
// the exit code given.
inline QString Write_Stand_In(const Temp_Dir& folder, const QString& name, int sleep_seconds, int exit_code = 0) {
  const QString script = QStringLiteral(
                             "#!/bin/sh\n"
                             "for a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/started.txt\"\n"
                             "echo start >> \"$(dirname \"$0\")/starts.txt\"\n"
                             "sleep %1\n"
                             "exit %2\n")
                             .arg(sleep_seconds)
                             .arg(exit_code);
  const QString path = folder.Write(name, script.toUtf8());
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// How often the stand-ins of `folder` were started.
inline int Stand_In_Starts(const Temp_Dir& folder) {
  return static_cast<int>(folder.Read("starts.txt").count("start\n"));
}

// A program folder with MASTER holding every firmware file the updaters are
// handed, a configuration with its bin folder, and stand-in updaters
// (Write_Stand_In).
class Update_Scope {
 public:
  explicit Update_Scope(int device_type) {
    Override_Device_Type(device_type);
    program_folder::Override(temp_.Path());
    Dir_Program = temp_.Path();
    Dir_Master = Dir_Program + "/MASTER";
    Dir_Projects = Dir_Program + "/PROJECTS";
    Active_Conf_Name = "Plant";
    Active_Conf_Dir = Dir_Projects + "/Plant";
    Path_ParGen_XML = Active_Conf_Dir + "/ParGen.xml";
    QDir().mkpath(Active_Conf_Dir + "/bin");
    QDir().mkpath(Dir_Master);
    for (const char* firmware : {"Sim58221.sim", "Sim58232K.sim", "Sim58287.sim", "Sim58276.sim", "Sim58254.sim",
                                 "Sim58254_B209.sim", "sim58243.sim", "sim58232-B2.sim", "sim58232.sim"})
      temp_.Write(QStringLiteral("MASTER/") + firmware, "firmware");
    saved_ip_ = Last_IP_Address;
    saved_option_ = Update_Option_Index;
    saved_read_back_ = Update_Read_Back;
  }
  ~Update_Scope() {
    Override_Device_Type(0);
    program_folder::Override(QString());
    com_ports::Override_Device_Folder(QString());
    Dir_Program.clear();
    Dir_Master.clear();
    Dir_Projects.clear();
    Active_Conf_Name.clear();
    Active_Conf_Dir.clear();
    Path_ParGen_XML.clear();
    Last_IP_Address = saved_ip_;
    Update_Option_Index = saved_option_;
    Update_Read_Back = saved_read_back_;
  }

  const Temp_Dir& Temp() const { return temp_; }

  QString Stand_In(const QString& name, int sleep_seconds, int exit_code = 0) const {
    return Write_Stand_In(temp_, name, sleep_seconds, exit_code);
  }
  bool Started() const { return QFile::exists(temp_.File("started.txt")); }
  QStringList Arguments() const { return QString::fromUtf8(temp_.Read("started.txt")).split('\n', Qt::SkipEmptyParts); }
  int Starts() const { return Stand_In_Starts(temp_); }

 private:
  Temp_Dir temp_;
  QString saved_ip_;
  int saved_option_ = 0;
  bool saved_read_back_ = true;
};
