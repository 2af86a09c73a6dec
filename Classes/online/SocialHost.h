#pragma once

#include "engine/host/Host.h"
#include "engine/host/Native.h"

// The contract between the online client and the host's side of the social network.
namespace host_social {

inline constexpr std::string_view kClass = "velmora/bubble/Facebook";

// Takes the permissions. Owes one call of callBackFBLoginSuccess, with the token ready by then, or of
// callBackFBLoginFail. The game takes no input meanwhile.
inline constexpr engine::HostMethod kLogin{kClass, "Login", "(Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kLogout{kClass, "Logout", "()Z"};
inline constexpr engine::HostMethod kIsLoggedIn{kClass, "IsLoggedIn", "()Z"};
// Replies are cached by URL, so each login must have a token of its own.
inline constexpr engine::HostMethod kGetAccessToken{kClass, "GetAccessToken", "()Ljava/lang/String;"};

// Takes the texts below, with the lists written "[id,id]". Owes one call of callBackFBRequestSuccess or of
// callBackFBRequestFail.
inline constexpr engine::HostMethod kSendRequest{
    kClass, "SendRequest",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V"};
enum SendRequestArgument { kTitle, kMessage, kData, kAction, kObjectId, kFilter, kRecipients, kSecondList };

inline constexpr engine::HostMethod kInviteFriends{kClass, "InviteFriends", "()V"};
inline constexpr engine::HostMethod kShareStory{
    kClass, "ShareOnFacebook",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kShareDialog{
    kClass, "ShareOnFacebook",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"};
// Answers ids parted by commas.
inline constexpr engine::HostMethod kGetOpenedRequestIds{kClass, "GetOpenedRequestIds", "()Ljava/lang/String;"};

}  // namespace host_social

// These may be called from any thread.
extern "C" {
void Java_velmora_bubble_Facebook_callBackFBLoginSuccess(JNIEnv*, jclass);
void Java_velmora_bubble_Facebook_callBackFBLoginFail(JNIEnv*, jclass);
void Java_velmora_bubble_Facebook_callBackFBRequestSuccess(JNIEnv*, jclass, jstring requestId, jobjectArray recipients);
void Java_velmora_bubble_Facebook_callBackFBRequestFail(JNIEnv*, jclass);
}
