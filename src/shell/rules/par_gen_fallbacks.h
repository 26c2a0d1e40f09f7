#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What each ParGen.xml element stands for when a file lacks it. The "Set
// Communication" window shows it (and names the element at opening), the image
// compile, the description writers and the M-Bus editor's byte budget take the
// same value, so that one file means one thing to all of them. The image
// compile reads some elements strictly: a file without one of those is refused
// rather than compiled from its fallback (Compile_Needs).
namespace par_gen_rules {

struct Element_Fallback {
  std::string_view name;
  int32_t value;           // a list position, a check box (0 off, 1 on) or a typed number
  unsigned types;          // bit n: device type n has the element
  unsigned compile_needs;  // bit n: the image compile of type n stops without it
};

// The station name is the only element whose fallback is no number.
inline constexpr std::string_view kPROFINET_NAME_STA_Fallback = "devicename1";

// The element of that name, whichever device type has it; nullptr for a name
// none has.
const Element_Fallback* Find_Element(std::string_view name);
const Element_Fallback* Find_Element(const QString& name);

// The fallback of a known element as a number; 0 for an unknown one.
int32_t Fallback(std::string_view name);
int32_t Fallback(const QString& name);

// The fallback as the window shows it and writes it: the decimal of the
// number, the station name as it stands.
QString Fallback_Text(const QString& name);

// The PROFINET station name of a configuration, as the device's record and
// the GSDML file both declare it: the text of PROFINET_NAME_STA (`stored`,
// its fallback when the element is missing), "devicename9" when it is blank,
// so that the two files of one configuration never name the station apart.
QString Station_Name(const std::optional<QString>& stored);

// Whether `device_type` has the element, and whether its compile refuses a
// ParGen.xml without it.
bool Has_Element(const QString& name, int device_type);
bool Compile_Needs(const QString& name, int device_type);

// The elements of `device_type`, in no particular order.
std::vector<const Element_Fallback*> Elements_Of(int device_type);

}  // namespace par_gen_rules
