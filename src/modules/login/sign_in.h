#pragma once

#include <functional>
#include <string>

#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {

struct SdkLoginResult;

/// Each edition's way from the login screen to a session key. It lasts as long as that screen.
class SignIn {
public:
    /// What the sign-in asks of the screen.
    class View {
    public:
        virtual ~View() = default;
        /// The two login-type buttons take the place of the start button.
        virtual void setLoginBtnVisible(bool visible) = 0;
        virtual void addFacebookButton() = 0;
        virtual void showSignedIn() = 0;
    };

    explicit SignIn(View& view) : _view(view) {}

    /// Starts whatever the edition does by itself when the screen is entered.
    void begin();
    /// The start button: signs in where that is still needed, else starts the game.
    void start();
    void faceBookLogin();

private:
    void signInFirstTime();
    void signInBySdk();
    void signInByBridge(double delayMillis);
    void SendDrevokLogin(std::function<void()> followUp);
    void LoginFinished(const SdkLoginResult& result);
    void showSdkFailure(const SdkLoginResult& result);
    void LoginFinished1(const std::string& text);
    /// One of the forms of the sign-in.
    template <class Request>
    void send(Request request, std::function<void()> followUp = {}, SendOptions options = {});
    bool userCheckCallBack(const ReplyTo<LoginRequest>& reply);
    void showRefusal(int ret);
    void noteLater(std::string text, double milliseconds);

    View& _view;
    Lifetime _lifetime;
    Lifetime _bridgeDelay;
};

}  // namespace velmora
