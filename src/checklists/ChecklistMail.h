#pragma once

#include <QString>
#include <functional>

namespace checklists {

// Sends a checklist page as PDF: asks for the recipients, writes the page to a file of its own in
// the backup folder (writePdf; false when it could not, the user told why), mails it as
// "CheckList.pdf" with the company's name, CNPJ and phone, removes the file and tells how it went.
void sendChecklistByMail(const std::function<bool(const QString& path)>& writePdf);

} // namespace checklists
