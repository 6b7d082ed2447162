#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "rules/api/mail.h"

namespace velmora {

/// The lists share their records with the detail popup, which is given the record itself.
using MailPtr = std::shared_ptr<MailRecord>;

/// The subject and the body of a system mail: the text of the key before the first "|", and all after it.
std::pair<std::string, std::string> parseEmailContent(const std::string& content);
/// The moment in the device's time zone, in a format of strftime.
std::string localTimeText(EpochSeconds time, const char* format);
/// "2015-06-03".
inline std::string mailDate(EpochSeconds time) { return localTimeText(time, "%Y-%m-%d"); }

/// The mailbox over the home screen. Nothing while one is open.
void EmailLayerEnter();
void EmailLayerExit();

/// Tells the server, once the line is free, that the player has deleted that mail.
void deleteEmailOnServer(Id id);

/// Tells the list that opened the detail popup that its mail has gone: deleted, or emptied of its attachments.
using MailGone = std::function<void(const MailPtr& mail, bool isFetchGift)>;
/// Opens one mail in full, unless a mail is open already.
void EmailDetailLayerEnter(const MailPtr& mail, MailGone onGone);
bool EmailDetailLayerExit();

/// The older two-tab mailbox. `initEmailTableDataEML` fills its lists from a mail list before it is entered.
inline constexpr int EMAIL_SHOW_TYPE_SYST = 0;
inline constexpr int EMAIL_SHOW_TYPE_USER = 1;
void initEmailTableDataEML(bool ok, const std::vector<MailRecord>& mails);
void setEmailShowType(int type);
int getEmailShowType();
void EmailMainLayerEnter();
void EmailMainLayerExit();

}  // namespace velmora
