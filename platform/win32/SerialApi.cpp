#include "win32/Serial.h"

#include <atomic>
#include <thread>

#include "win32/SerialDeviceMap.h"
#include "win32/SerialPort.h"
#include "win32/SerialTermios.h"

namespace {

std::shared_ptr<win32::SerialPort> Port(HANDLE file) {
    auto port = win32::LookupHandleAs<win32::SerialPort>(file);
    if (!port) SetLastError(ERROR_INVALID_HANDLE);
    return port;
}

// A call without an OVERLAPPED record runs on one of its own and waits for it.
template <class Start>
BOOL Synchronously(HANDLE file, LPDWORD bytes, Start start) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD done = 0;
    BOOL ok = start(&done, &overlapped);
    if (!ok && GetLastError() == ERROR_IO_PENDING) ok = GetOverlappedResult(file, &overlapped, &done, TRUE);
    const DWORD error = GetLastError();
    CloseHandle(overlapped.hEvent);
    if (bytes) *bytes = done;
    SetLastError(error);
    return ok;
}

}  // namespace

win32::Seam<std::unique_ptr<win32::SerialLine>(int port, DWORD& error)>& win32::SerialSeam() {
    static Seam<std::unique_ptr<SerialLine>(int port, DWORD& error)> seam;
    return seam;
}

HANDLE CreateFileA(LPCSTR fileName, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD creationDisposition, DWORD, HANDLE) {
    const int number = fileName ? win32::CommPortNumber(fileName) : 0;
    if (number == 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (creationDisposition != OPEN_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = 0;
    std::unique_ptr<win32::SerialLine> line;
    if (const win32::SerialLineOpener open = win32::SerialSeam().Get()) line = open(number, error);
    if (!line && error == 0) line = win32::OpenTermiosLine(win32::SerialDevicePath(number), error);
    if (!line) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    return win32::RegisterHandle(std::make_shared<win32::SerialPort>(std::move(line)));
}

BOOL SetupComm(HANDLE file, DWORD inQueue, DWORD outQueue) {
    auto port = Port(file);
    return port ? port->Setup(inQueue, outQueue) : FALSE;
}

BOOL GetCommState(HANDLE file, DCB* dcb) {
    auto port = Port(file);
    return port ? port->GetState(dcb) : FALSE;
}

BOOL SetCommState(HANDLE file, DCB* dcb) {
    auto port = Port(file);
    if (!port) return FALSE;
    if (!dcb) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return port->SetState(*dcb);
}

BOOL GetCommTimeouts(HANDLE file, COMMTIMEOUTS* timeouts) {
    auto port = Port(file);
    return port ? port->GetTimeouts(timeouts) : FALSE;
}

BOOL SetCommTimeouts(HANDLE file, COMMTIMEOUTS* timeouts) {
    auto port = Port(file);
    if (!port) return FALSE;
    if (!timeouts) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return port->SetTimeouts(*timeouts);
}

BOOL GetCommMask(HANDLE file, LPDWORD mask) {
    auto port = Port(file);
    return port ? port->GetMask(mask) : FALSE;
}

BOOL SetCommMask(HANDLE file, DWORD mask) {
    auto port = Port(file);
    return port ? port->SetMask(mask) : FALSE;
}

BOOL WaitCommEvent(HANDLE file, LPDWORD mask, LPOVERLAPPED overlapped) {
    auto port = Port(file);
    if (!port) return FALSE;
    if (overlapped) return port->WaitEvent(mask, overlapped);
    DWORD result = 0;
    const BOOL ok = Synchronously(file, nullptr, [&](DWORD*, OVERLAPPED* ov) { return port->WaitEvent(&result, ov); });
    if (ok && mask) *mask = result;
    return ok;
}

BOOL ClearCommError(HANDLE file, LPDWORD errors, COMSTAT* stat) {
    auto port = Port(file);
    return port ? port->ClearError(errors, stat) : FALSE;
}

BOOL GetCommModemStatus(HANDLE file, LPDWORD modemStatus) {
    auto port = Port(file);
    return port ? port->GetModemStatus(modemStatus) : FALSE;
}

BOOL EscapeCommFunction(HANDLE file, DWORD function) {
    auto port = Port(file);
    return port ? port->Escape(function) : FALSE;
}

BOOL PurgeComm(HANDLE file, DWORD flags) {
    auto port = Port(file);
    return port ? port->Purge(flags) : FALSE;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
    auto port = Port(file);
    if (!port) return FALSE;
    if (overlapped) return port->Read(buffer, bytesToRead, bytesRead, overlapped);
    return Synchronously(file, bytesRead, [&](DWORD* done, OVERLAPPED* ov) { return port->Read(buffer, bytesToRead, done, ov); });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
    auto port = Port(file);
    if (!port) return FALSE;
    if (overlapped) return port->Write(buffer, bytesToWrite, bytesWritten, overlapped);
    return Synchronously(file, bytesWritten, [&](DWORD* done, OVERLAPPED* ov) { return port->Write(buffer, bytesToWrite, done, ov); });
}

BOOL GetOverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD bytesTransferred, BOOL wait) {
    if (!Port(file)) return FALSE;
    if (!overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto state = [&] { return std::atomic_ref(overlapped->Internal).load(); };
    if (state() == win32::kOverlappedPending) {
        if (!wait) {
            SetLastError(ERROR_IO_INCOMPLETE);
            return FALSE;
        }
        // Looks at the record between waits: the event may be reset by its owner meanwhile.
        while (state() == win32::kOverlappedPending) {
            if (WaitForSingleObject(overlapped->hEvent, 50) == WAIT_FAILED) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (bytesTransferred) *bytesTransferred = static_cast<DWORD>(std::atomic_ref(overlapped->InternalHigh).load());
    const DWORD error = static_cast<DWORD>(state());
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}
