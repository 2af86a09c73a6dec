/*
 * Deletes requests on the social network and answers the friends who asked for something.
 * `AcceptRequests` deletes the whole batch first and, only if that succeeds, reports it, groups
 * the askers into deliveries and sends these one dialog at a time. `DiscardRequests` reports and
 * deletes without acting on the result.
 */
#include "Classes/online/popups/RequestHandling.h"

#include <deque>
#include <map>

#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// A request that stands in for a real one and is not worth reporting.
constexpr const char* kDummyRequestId = "dymmy";

using Friends = std::vector<fbSFriendsList>;

// One dialog to open, whose recipients all get the same object and data. The title and message are
// plain pointers, so they must be string literals or otherwise outlive the queue.
struct Delivery {
    const char* title;
    const char* message;
    std::string objectId;
    std::string data;
    Friends recipients;
};

std::vector<std::string> idsOf(const std::vector<fbSRequest>& requests) {
    std::vector<std::string> ids;
    for (const fbSRequest& request : requests) ids.push_back(request.requestId);
    return ids;
}

void report(const std::vector<fbSRequest>& requests) {
    Orvello::getInstance()->trackSocialRequestsFound(static_cast<int>(requests.size()));
    for (const fbSRequest& request : requests) {
        Orvello::getInstance()->trackSocialRequestDetails(request.requestId.c_str(), request.fromId.c_str());
    }
}

void showError(const char* message) {
    // With no running scene there is nothing to put the popup on, and the message is dropped.
    if (Scene* scene = director().runningScene()) {
        ErrorPopup::Create(scene, "Facebook Error", message, {}, false, true)->Open();
    }
}

// Gives at most one delivery for lives, one for gifts and one for each different ticket data.
// Ticket requests with data 5, 5 and 7 become two deliveries, with two recipients and one.
std::deque<Delivery> gatherDeliveries(const std::vector<fbSRequest>& requests) {
    const OnlineSettings& settings = OnlineSettings::get();
    Friends wantLives;
    Friends wantGifts;
    std::map<std::string, Friends> wantTickets;
    for (const fbSRequest& request : requests) {
        if (request.action != fbERequestType::AskFor) continue;
        // Only the id is filled in, as it is all that `fbSendRequestToFriends` reads from a
        // recipient.
        const fbSFriendsList asker{.id = request.fromId};
        if (request.objectId == settings.giftObjectId) {
            wantGifts.push_back(asker);
        } else if (request.objectId == settings.lifeObjectId) {
            wantLives.push_back(asker);
        } else if (request.objectId == settings.ticketObjectId) {
            wantTickets[request.data].push_back(asker);
        }
    }

    std::deque<Delivery> deliveries{{"Send lives", "I sent you lives!", settings.lifeObjectId, "", wantLives},
                                    {"Send a gift", "Here is your gift!", settings.giftObjectId, "", wantGifts}};
    for (const auto& [data, askers] : wantTickets) {
        deliveries.push_back({"Send a ticket", "Here is your ticket!", settings.ticketObjectId, data, askers});
    }
    // Lives and gifts were queued whether or not anyone asked, and an empty delivery would open a
    // dialog with no recipients.
    std::erase_if(deliveries, [](const Delivery& delivery) { return delivery.recipients.empty(); });
    return deliveries;
}

// The client keeps only one dialog's result, so each dialog opens when the one before has answered.
void deliver(std::deque<Delivery> deliveries) {
    if (deliveries.empty()) return;
    const Delivery next = std::move(deliveries.front());
    // Removed before the callback copies the queue, so three deliveries leave two, then one, then
    // none, which ends the chain.
    deliveries.pop_front();
    ZivarevEvorir::getInstance()->fbSendRequestToFriends(next.title, next.message, next.data, fbERequestType::Send,
                                                         next.objectId, fbERequestFilter::AppUsers, next.recipients, {},
                                                         [deliveries](const fbSSendRequest&, fbEErrorCode code) {
                                                             // A failure shows an error but does not stop the
                                                             // deliveries that remain.
                                                             if (code != fbEErrorCode::Success)
                                                                 showError("Requests could not be sent");
                                                             // Can start the next dialog from here, because
                                                             // `CheckReqChanged` has emptied its callback slot
                                                             // and released its lock by now.
                                                             deliver(deliveries);
                                                         });
}

}  // namespace

void DiscardRequests(const std::vector<fbSRequest>& requests) {
    std::vector<fbSRequest> found = requests;
    std::erase_if(found, [](const fbSRequest& request) { return request.requestId == kDummyRequestId; });
    // Sent even when nothing is left, as a count of 0, while the deletion is then skipped.
    report(found);
    if (!found.empty()) ZivarevEvorir::getInstance()->fbDeleteBatchRequest(idsOf(requests), [](fbEErrorCode) {});
}

void AcceptRequests(const std::vector<fbSRequest>& requests) {
    auto* client = ZivarevEvorir::getInstance();
    // The popup has turned input off before it calls this, so the early way out must turn it on as
    // well.
    if (requests.empty()) return client->SetRunningSceneEnabled(true);
    // The requests are captured by copy, since the caller's list may be gone when the answer
    // comes.
    client->fbDeleteBatchRequest(idsOf(requests), [client, requests](fbEErrorCode code) {
        client->SetRunningSceneEnabled(true);
        // Nothing is sent unless the deletion worked. Otherwise a request that still exists could
        // be accepted, and answered, a second time.
        if (code != fbEErrorCode::Success) return showError("");
        report(requests);
        for (const fbSRequest& request : requests) {
            log::info("Providing data by facebook: {}, from: {}", request.requestId, request.fromFirstName);
        }
        deliver(gatherDeliveries(requests));
    });
}
