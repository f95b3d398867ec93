// quorcups.h: printing through CUPS, the Linux print scheduler. One call turns
// it on for every system object of the process (QuorSystemPC and those derived
// from it, such as the SDL host's):
//
//   QuorEnableCupsPrinting();
//   static_cast<QuorSystemPC *>(Quor::GetSystem())->GetPrinters();
//   int printer = Quor::GetPrinterNum(nullptr, true);        // the default
//   QuorPrintJob *job = Quor::GetSystem()->AllocPrintJob();
//   job->Start(name, "title", 1, 0.5, 0.5, 0.5, 0.5, surface, false);
//   job->StartPage(); job->PrintSurface(surface); job->EndPage();
//   bool sent = job->End();                                 // true: accepted
//   delete job;
//
// The printers are the scheduler's destinations; each job is one PDF document.
#pragma once

#include "quorcups_job.h"
#include "quorpc.h"

// Installs the CUPS print back end (QuorSystemPC::SetPrintBackEnd). Call it
// once, before listing printers; it stays installed for the life of the process.
void QuorEnableCupsPrinting();
