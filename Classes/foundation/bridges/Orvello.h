#pragma once

enum class EOnGameEndReason : int;
enum class EWalletOperationType { Found = 0, Spent = 1 };
enum class EWalletResultType { Success = 0, Failure = 1 };

// The seams where a publisher's reporting can be attached. None is, so no operation has any effect.
class Orvello {
public:
    // May be null.
    using Text = const char*;

    static Orvello* getInstance() {
        static Orvello instance;
        return &instance;
    }

    void ReportLevelStarted(int /*level*/) {}
    void ReportLevelWon(int /*level*/, int /*score*/) {}
    void ReportLevelLost(int /*level*/, int /*count*/, EOnGameEndReason) {}

    void ReportRatingDialogShow() {}
    void ReportRatingDialogYes() {}
    void ReportRatingDialogNo() {}

    void ReportCustomEvent(Text /*name*/) {}
    void ReportCustomDisplayCallToAction(Text /*name*/, Text /*actions*/) {}
    void ReportCustomClickedCallToAction(Text /*name*/, Text /*action*/) {}
    void ReportCustomInventory(Text /*change*/, int /*amount*/, int /*item*/, Text /*reason*/) {}
    void SetCustomVariable(Text /*name*/, Text /*value*/) {}
    void ReportWalletOperation(EWalletOperationType, Text /*itemKind*/, Text /*item*/, double /*amount*/,
                               Text /*currency*/, Text /*source*/, Text /*reason*/, Text /*detail*/, Text /*product*/,
                               EWalletResultType, Text /*error*/) {}

    void trackSocialLogin(bool, Text /*userId*/) {}
    void trackSocialLoginFailed(bool) {}
    void trackSocialLoginCanceled(bool) {}
    void trackSocialLogout() {}
    void trackSocialShare(bool) {}
    void trackSocialShareCanceled(bool) {}
    void trackSocialSubmitScore(long /*score*/) {}
    void trackSocialSubmitScoreFailed() {}
    void trackSocialRequestSent(Text /*requestType*/, Text /*id*/, long) {}
    void trackSocialRequestFailed(Text /*requestType*/, Text /*id*/) {}
    void trackSocialRequestsFound(int /*count*/) {}
    void trackSocialRequestDetails(Text /*requestId*/, Text /*senderId*/) {}
};
