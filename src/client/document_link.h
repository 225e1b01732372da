#pragma once
// Installs the document-drafts window as the side of the link that project
// windows use to ask for a document (app/document_draft_link.h).
namespace client {

void InstallDocumentLink();

}  // namespace client
