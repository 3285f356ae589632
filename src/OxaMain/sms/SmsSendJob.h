// One send of the send page as a plain step: the opening, the balance and
// count checks, the batches and what the page shows afterwards. The channel
// requests come in as functions so the step is checked without a network.
#pragma once

#include "sms/SmsChannels.h"

#include <platform/CString.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace smssend {

using sms::Channel;

struct ChannelOps {
    std::function<bool(Channel)> configured;
    std::function<bool(const CString& user, float& deposit, float& other)> queryPortalBalance;
    std::function<bool(const CString& user, const CString& password)> openPortal;
    // The numbers in batches of whole numbers; the first failing batch stops it.
    std::function<sms::BatchOutcome(Channel, const CString& user, const CString& password,
                                    const std::vector<CString>& numbers, const CString& text)>
        send;
    std::function<int(const CString& user)> queryCount;
};

// The channel requests of the program.
ChannelOps RealChannelOps();

struct SendJob {
    Channel channel = Channel::Dedicated;
    CString user;
    CString password;
    CString recipients; // as typed
    CString text;       // with its signature
    int nParts = 1;
};

struct SendOutcome {
    enum Kind {
        NoAddress,  // nothing configured, nothing sent
        OpenFailed, // the ordinary channel's opening was refused
        BadNumbers, // none, or more than 500
        NoBalance,  // the count does not cover the send: nothing sent
        Failed,     // a batch failed; nSent numbers got the text before it
        Sent
    };
    Kind kind = Failed;
    CString strReason;     // of a failed batch
    std::size_t nSent = 0; // numbers that got the text
    CString strUnsent;     // the numbers not reached, comma-joined
    std::size_t nUnsent = 0;
    bool bBalanceKnown = false;
    float fPortalBalance = 0; // after the send (ordinary)
    int nCount = -1;          // after the send (dedicated), -1 unknown
};

// The page's words for an outcome, as the balloon at the message edit reads.
CString OutcomeText(const SendOutcome& outcome, Channel channel);

SendOutcome RunSend(const SendJob& job, const ChannelOps& ops);

} // namespace smssend
