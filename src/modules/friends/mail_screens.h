#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/mail_data.h"

namespace velmora {

/// The subject and the body of a system mail: the text of the key before the first "|", and all after it.
std::pair<std::string, std::string> parseEmailContent(const std::string& content);
/// The moment in the device's time zone, in a format of strftime.
std::string localTimeText(EpochSeconds time, const char* format);
/// "2015-06-03".
inline std::string mailDate(EpochSeconds time) { return localTimeText(time, "%Y-%m-%d"); }

/// The mailbox over the home screen. Nothing while one is open.
void EmailLayerEnter();
void EmailLayerExit();

/// Opens one mail in full, unless a mail is open already. A mail that it deletes or empties goes from `MailData`, which
/// tells the list that opened it.
void EmailDetailLayerEnter(const MailPtr& mail);
bool EmailDetailLayerExit();

/// The older two-tab mailbox. `initEmailTableDataEML` fills its lists from a mail list before it is entered; they share
/// its records.
inline constexpr int EMAIL_SHOW_TYPE_SYST = 0;
inline constexpr int EMAIL_SHOW_TYPE_USER = 1;
void initEmailTableDataEML(bool ok, const std::vector<MailPtr>& mails);
void setEmailShowType(int type);
int getEmailShowType();
void EmailMainLayerEnter();
void EmailMainLayerExit();

}  // namespace velmora
