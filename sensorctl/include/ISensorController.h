#pragma once
#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ControllerThread.h"
#include "GPIOParam.h"
#include "IGPIO.h"
#include "IUARTController.h"
#include "IdManager.h"
#include "KLDeviceTime.h"
#include "KLMutex.h"
#include "KorvelTime.h"
#include "ModuleConfigure.h"
#include "ParamScheme.h"
#include "SafePointer.h"
#include "SensorCache.h"
#include "SensorConfigFile.h"
#include "SensorLog.h"
#include "SensorctlApi.h"
#include "VideoResolution.h"

class ISPParam;
class ModuleParameterParser;
class EE;

// Status of a controller: module controllers refuse parameter calls until
// init has set InitSuccess.
enum SensorStatus { SensorConstructed = 1, InitSuccess = 2 };

// Video system codes passed to init and setSensorVideoSystem.
enum VideoSystem { VideoSystemNTSC = 0, VideoSystemPAL = 1 };

// Ids of the current scheme's daily window.
enum SchemeWindowId : int {
    kSchemeEnableId = 500,
    kSchemeStartHourId = 501,
    kSchemeStartTensId = 502, // tens of minutes
    kSchemeEndHourId = 503,
    kSchemeEndTensId = 504,
};

// Results of flush.
enum FlushResult {
    FlushOk = 0,
    FlushStartAfterMidnight = 505,
    FlushEndAfterMidnight = 506,
    FlushStartNotBeforeEnd = 507,
    FlushSaveFailed = 508,
};

// What setParameters answers when the pair that failed is id 0's (the
// exposure mode of several modules): minus 0 would read as success. No other
// id gives it, since minus an int id is never the lowest int.
constexpr int kSetParametersIdZeroFailed = INT_MIN;

// The abstract base of every camera-module controller. The host constructs a
// controller, hands it its serial port and GPIO objects (setOperator), calls
// init, then sets and reads parameters as sensor parameter strings. Results
// are 1 for success and 0 for failure unless said otherwise.
//
// A controller:
// - registers its ids in its constructor (m_pIdManager->addParameterId, one
//   call per range) and sets its file versions (setSensorConfigVersion,
//   setSensorConfigVersion2);
// - opens its port in initController (m_nUARTIndex = m_pUART->open(...)) and
//   reads its detail keys into m_nIsInfrared, m_GPIOParam and the like;
// - answers getParameterFromSensor and setParameterToSensor by calling the
//   base body first and refusing every id while m_SensorStatus is not
//   InitSuccess;
// - holds m_UARTMutex for one whole exchange and its retries, matching
//   replies with checkUARTRecv and draining with clearUartBuffer;
// - logs with ErrorPrintf and InitPrintf (lines of at most 99 characters);
// - stops every thread of the object first in its own destructor
//   (stopDayNightThread and the threads it or its bases add; the KB1
//   family's stopThreads does both), even where a base's destructor stops
//   them too: that one runs only once the derived parts are gone, while the
//   threads would still call into them. A host's class derived from a
//   controller does the same.
//
// Locks, always taken in this order: parameter lock, day/night lock, serial
// lock; the scheme lock, the parameter files and the caches lock themselves
// innermost.
class SENSORCTL_API ISensorController {
public:
    explicit ISensorController(int p_nSensorType);
    // Each concrete controller stops its threads first in its own
    // destructor, so no thread runs into a half-destroyed object.
    virtual ~ISensorController();
    ISensorController(const ISensorController &) = delete;
    ISensorController &operator=(const ISensorController &) = delete;

    // --- Wiring and start-up -------------------------------------------------
    void setOperator(const SafePointer<IUARTController> &p_uart, const SafePointer<IGPIO> &p_gpio);
    // Opens the logs, brings the module up (initController), creates, checks
    // and migrates the parameter files, loads the scheme windows and starts the
    // day/night thread. 0 when initController or the module detail text fails.
    int init(int p_nVideoSystem, const ModuleConfigure &p_module,
             const VideoResolution &p_resolution);
    int getSensorType() const { return m_nSensorType; }
    int getSensorStatus() const { return m_SensorStatus; }

    // --- Parameter sets ------------------------------------------------------
    // Applies every pair in id order and stops at the first that fails: 0
    // when all were applied, else minus the id of that pair, or
    // kSetParametersIdZeroFailed when it is id 0. The pairs before it stay
    // applied.
    int setParameters(const std::string &p_strText);
    // The applied values of an id list ("1,2,3") as a sensor parameter string.
    int getParameters(const std::string &p_strIdList, std::string &p_strText);
    // Refreshes the applied set from the module (UpdateParameters), saves it
    // when it changed, and answers it; all under the parameter lock, so sets
    // and scheme switches wait for it.
    int getAllParameters(std::string &p_strText);
    // Reads every stored id from the module; fails as a whole on one failure.
    int getAllParametersFromSensor(std::string &p_strText);
    // Applies one pair; not locked.
    int setParameter(int p_nId, int p_nValue);
    // The requested value, else the applied one.
    int getParameter(int p_nId, int &p_nValue);
    // Replaces the pair of one id inside a sensor parameter string.
    int UpdateParametersIdValue(std::string &p_strText, int p_nId, int p_nValue);

    // --- Schemes -------------------------------------------------------------
    int setParamMode(int p_nMode);
    int getParamMode(int &p_nMode);
    int getParamSchemeNum(int &p_nSchemeNum);
    int setParamScheme(int p_nIndex);
    int getParamScheme(int &p_nIndex);
    int getParamSchemeFromFile(int &p_nIndex);
    int getParamSchemeModeFromFile(int &p_nMode);
    int setParamSchemeToFile(int p_nIndex);
    int setParamSchemeModeToFile(int p_nMode);

    // --- Module checks offered to the host -----------------------------------
    // Module watchdog: restarts the device when the module stops answering.
    int checkModule();
    // Sends the lens initialise frame through setParameterValue.
    int resetCamera();

    // --- Day/night settings (parameter application, no lock) ----------------
    int setDNSwitchDelay(int p_nSeconds);
    // The getters of the switch delay and the switching times answer the
    // factory values: 5 s, 18:00 and 06:00.
    int getDNSwitchDelay(int &p_nSeconds);
    // Times of day coded hour*100 + minute. After init a time equal to the
    // other one is refused, except while a scheme is being applied.
    int setDTNTime_H(int p_nHour);
    int setDTNTime_M(int p_nTens);
    int setNTDTime_H(int p_nHour);
    int setNTDTime_M(int p_nTens);
    int getDTNTime_H(int &p_nHour);
    int getDTNTime_M(int &p_nTens);
    int getNTDTime_H(int &p_nHour);
    int getNTDTime_M(int &p_nTens);

    // --- Temporal noise filter ----------------------------------------------
    int setTNF(int p_nValue);
    int getTNF(int &p_nValue);
    // 0: the ISP tuning table drives the filter; 1: closed; 2: manual strength.
    int setTNFMode(int p_nMode);
    int getTNFMode(int &p_nMode);

    // --- ISP tuning ------------------------------------------------------------
    // Reads the ISP tuning file into the controller's table: 1 when it parsed.
    int ISPParamThreadInit();
    // One tuning pass for the host to repeat: applies the enabled groups
    // "DN" and "GAIN", then waits the file's delay. Returns 0.
    int ISPParamBody();

    // --- Virtual operations (base bodies described per operation) -----------
    virtual int updateSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution);
    virtual int resetParameters();
    virtual int resetToLastParameters();
    // Writes the applied values into the current scheme's files: FlushResult.
    virtual int flush();
    virtual int getMirrorValue(int &p_nValue) = 0;
    virtual int set2AParam(int p_nDayNight);
    virtual int getCameraVerInf(std::string &p_strVersion);
    virtual int restoreAeMode();
    virtual int setRunAutoIris();
    virtual int IrisUp();
    virtual int IrisDown();
    virtual int FocusFar(int p_nSpeed);
    virtual int FocusNear(int p_nSpeed);
    virtual int ZoomIn(int p_nSpeed);
    virtual int ZoomOut(int p_nSpeed);
    virtual int getZoomValue(int &p_nZoom, int &p_nFocus);
    virtual int setZoomValue(int p_nZoom);
    virtual int setFocusValue(int p_nFocus);
    virtual int getFocusValue(int &p_nFocus);
    virtual int setFocusMode(int p_nMode);
    virtual int getFocusMode(int &p_nMode);
    virtual int StopZoomContrl();
    virtual int StopFocusContrl();
    virtual int StopIris();
    virtual int setZoomAndFocusValue(int p_nZoom, int p_nFocus);
    virtual int getDayNightState(int &p_nState);
    virtual int getCameraFocusMode(int &p_nMode);
    virtual int setNearLight(int p_nPower);
    virtual int getNearLight(int &p_nPower);
    virtual int setMiddleLight(int p_nPower);
    virtual int getMiddleLight(int &p_nPower);
    virtual int setFarLight(int p_nPower);
    virtual int getFarLight(int &p_nPower);
    virtual int getStillImageValue(int &p_nValue);
    virtual int enterAutoMode();
    virtual int setPowerMode(int p_nMode);
    virtual int getPowerMode(int &p_nMode);
    // Module-facing pair. Controllers call the base body first: it answers the
    // scheme window ids 500 to 504 (set: 1) and every other id with 0 (get)
    // or -1 (set), which tells the controller to handle the id itself.
    virtual int getParameterFromSensor(int p_nId, int &p_nValue);
    virtual int setParameterToSensor(int p_nId, int p_nValue);
    virtual int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) = 0;
    virtual int NotifySensorInitComplate();
    // Lets a controller rewrite values it reads back from the module.
    virtual int UpdateParameters(std::string &p_strText);
    virtual int getParameterValue(const char *p_szName, int p_nId, char *p_pBuffer, int p_nSize);
    // Raw frame sender; the base sends nothing.
    virtual int setParameterValue(const uint8_t *p_pBytes, int p_nLength);
    virtual int setDayNightMode(int p_nMode);
    virtual int getDayNightMode(int &p_nMode);
    virtual int getDNStatusFromSensor(int &p_nDayNight);
    virtual int getDNStatusFromLDR(int &p_nDayNight);
    virtual int turnPictureToDay();
    virtual int turnPictureToNight();
    virtual int turnToAutoDayNightMode();
    virtual int turnToManualDayNightMode();
    virtual int SwitchInfraredIrCutToDay();
    virtual int SwitchInfraredIrCutToNight();
    // Opens and sets up the serial port and reads the module detail keys.
    virtual int initController(int p_nVideoSystem, const ModuleConfigure &p_module) = 0;
    virtual int initFactorySetting();
    virtual int getCurrentGain(int &p_nGain);
    // Runs on every pass of the day/night thread, after the scheme pass.
    virtual void doDependOnThread();
    virtual int updateHDRMode(int p_nDayNight);

protected:
    // --- Logs and serial utilities -------------------------------------------
    void ErrorPrintf(const char *p_szFormat, ...) __attribute__((format(printf, 2, 3)));
    void InitPrintf(const char *p_szFormat, ...) __attribute__((format(printf, 2, 3)));
    void Debug_Printf(const char *p_szFormat, ...) __attribute__((format(printf, 2, 3)));
    int printDebugMessage();
    // 1 when the n expected bytes occur in a row within the first m received.
    static int checkUARTRecv(const uint8_t *p_pExpected, int p_nExpected,
                             const uint8_t *p_pReceived, int p_nReceived);
    // Drains the receive side; the caller holds its serial lock.
    void clearUartBuffer();
    // Logs the bytes as "0x81,0x1,0xff".
    void recodeArray(const uint8_t *p_pBytes, int p_nCount);
    // Sends "MENUON" to a menu-driven (module-driven) module.
    int stopPTZ();

    // --- Module detail text ----------------------------------------------------
    // Parses the module's detail text and reads "isInfrared" into
    // m_nIsInfrared; 0 with the error line when either fails.
    int readInfraredDetail(const ModuleConfigure &p_module, ModuleParameterParser &p_detail);

    // --- Parameter files -------------------------------------------------------
    void setSensorConfigVersion(int p_nVersion);
    void setSensorConfigVersion2(int p_nVersion2);
    int checkSensorConfigVersion();
    int initConfigFile();
    int createSensorFile_Factory();
    int createSensorXML();
    int isSensorSchemeFilesExist();
    int copySchemeFilesFromFactory();
    int initSensorFilesHandler();
    int resetSchemeFiles();

    // --- Schemes -------------------------------------------------------------
    int loadSchemeParamToMemory();
    int readCurrentParam(int &p_nIndex, std::string &p_strText);
    int readParamByScheme(int p_nIndex, std::string &p_strText);
    int switchScheme(int p_nIndex);
    int paramSchemeSwitchBody();
    int setValueToParamSchemeNode(const std::string &p_strName, const std::string &p_strValue);
    int getValueFromParamSchemeNode(const std::string &p_strName, std::string &p_strValue);
    int getEnableParam(int &p_nValue);
    int getParamStartTime_H(int &p_nValue);
    int getParamStartTime_M(int &p_nValue);
    int getParamEndTime_H(int &p_nValue);
    int getParamEndTime_M(int &p_nValue);

    // --- ISP tuning ------------------------------------------------------------
    int setISPParam(const std::string &p_strGroup, int p_nInput);
    int setEEParam(const std::string &p_strGroup, int p_nInput);
    int setDCParam(const std::string &p_strGroup, int p_nInput);
    int set3DNRParam(const std::string &p_strGroup, int p_nInput);

    // --- Day/night -------------------------------------------------------------
    // The body of the day/night thread: one pass each second.
    int DNChangeThreadBody();
    // One pass of the state machine under the day/night lock.
    int DNSwitchHandle();
    // The candidate state of a pass by the day/night mode.
    int DNSwitchJudge(int &p_nDayNight);
    // The reading from the module, the IR board line or the light sensor.
    int getCurrentDNStatus(int &p_nDayNight);
    // 1 when the candidate may be applied now: night at once, day once it
    // has persisted for the switch delay.
    int isTimeToSwitch(int p_nDayNight);
    // Night inside [DTN, NTD) of the local time, wrapping over midnight.
    int DNSwitchByTime(int &p_nDayNight);
    int getCurrentTime(double &p_dSeconds);
    int enterDayMode();
    int enterNightMode();
    // Restarts the switch-delay timer; derived controllers call it after
    // writing m_nDayNightMode themselves.
    int reInitDelayStartTime();
    // Writes the checksum of a board frame into its byte length - 2.
    static void computeSum(uint8_t *p_pFrame, int p_nLength);
    // Stops the day/night thread; idempotent.
    void stopDayNightThread();

    // Members, in the order the constructor sets them.
    int m_nSensorType;
    int m_nUARTIndex = -1;
    KLMutex m_UARTMutex;          // serial lock: one whole exchange
    bool m_bModuleDriven = false; // the module switches day/night itself
    int m_SensorStatus = SensorConstructed;
    int m_BaseSensorStatus = SensorConstructed;
    int m_nConfigVersion = 0;
    int m_nConfigVersion2 = 0;
    IdManager *m_pIdManager;
    SensorCache *m_pSensorRequestCache;   // the set last asked for
    SensorCache *m_pSensorLastValueCache; // the values the module accepted
    SafePointer<IUARTController> m_pUART;
    SafePointer<IGPIO> m_pGPIO;
    // Written by parameter application, read by the day/night thread.
    std::atomic<int> m_nDayNightMode{0}; // 0 auto, 1 day, 2 night, 3 by time, 4 module auto
    int m_nAppliedDayNightMode = -1;
    std::atomic<int> m_nDNSwitchDelay{5}; // seconds
    double m_dDelayStartTime = 0;         // seconds of the device clock
    int m_nLastDNCandidate = -1;
    uint8_t *m_pRecvBuffer;        // kRecvBufferSize bytes
    bool m_bDNHandleEnable = true; // the day/night thread judges day/night
    std::atomic<bool> m_bInitComplete{false};
    int m_nIsInfrared = 0; // 0 none, 1 external IR board, 2 by the controller
    bool m_bIsNewInfrared = false;
    std::atomic<int> m_nDNState{-1}; // 1 day, 0 night, -1 unknown
    int m_nDNDefault = 0;
    int m_nTNFSupport = 1;
    int m_nTNFMode = 1;
    int m_nTNFValue = 0;
    // Unset until the module's detail text gives them.
    GPIOParam m_GPIOParam = GPIOParam::unset();         // detail key "GPIO"
    GPIOParam m_GPIOInfraredLight = GPIOParam::unset(); // detail key "GPIOInfraredLight"
    GPIOParam m_GPIODNLevel = GPIOParam::unset();       // detail key "GPIODNLevel"
    SafePointer<SensorLog> m_pErrorLog;
    SafePointer<SensorLog> m_pInitLog;
    std::atomic<int> m_nHDRMode{0}; // 3: HDR follows day/night
    int m_nDebugMode = 0;
    std::vector<SensorConfigFile *> m_vecSchemeFiles; // index = scheme number
    std::vector<ParamScheme *> m_vecParamSchemes;     // same index
    SensorConfigFile *m_pFactoryFile;
    SensorConfigFile *m_pEspecialFile;
    ControllerThread *m_DNChangeThread;
    KLMutex m_ParamMutex; // parameter lock
    ISPParam *m_pISPParam;
    int m_nLastA0 = -100;
    int m_nLastTM = -100;
    int m_nLastDC = -100;
    int m_nLastEE = -100;
    EE *m_pEE;
    int m_bISPRealTimeUpdate = 0;
    int m_nISPDelayTime = 1;
    std::atomic<int> m_nDTNTime{6677}; // hour*100 + minute; unset: never night
    std::atomic<int> m_nNTDTime{8899};
    KLMutex m_DNMutex; // day/night lock
    std::atomic<bool> m_bApplyingScheme{false};
    std::atomic<int> m_nParamScheme{-2};    // -2 none yet, -1 factory file, else scheme
    std::atomic<int> m_nParamSchemeMode{1}; // 1 by daily window, 0 manual
    KorvelTime m_LastModuleCheckTime;
    KLDeviceTime m_CurrentTime;
    int m_nLastGainDecision = 1;
    int m_nInfraredMode = 0;
    // Guards the two scheme vectors against their rebuild by resetParameters.
    KLMutex m_SchemeMutex;
    // Serialises the read-modify-write of sensor.xml between threads.
    KLMutex m_SchemeStateMutex;
    // Set when the base zoom reader was reached: the module watchdog then
    // has nothing to check.
    std::atomic<bool> m_bNoZoomReader{false};

    static constexpr int kRecvBufferSize = 100;

private:
    int applyRequestCache();
    // Reloads the request cache from the text and applies it.
    int applyParameterText(const std::string &p_strText);
    int setGpioLine(const GPIOParam &p_line, int p_nLevel, const char *p_szFailure);
    // Reads an input line; false when it is unset, unreadable or no GPIO object.
    bool readGpioLine(const GPIOParam &p_line, int &p_nValue);
    int setDayNightTime(std::atomic<int> &p_nTime, int p_nNew, int p_nOther, const char *p_szName);
    int sendLampFrame(const char *p_szName, uint8_t p_nSub, int p_nValue, unsigned int p_nMax);
    int readSensorIds(const std::set<int> &p_setIds, SensorCache &p_cache);
    int checkWindowToFlush(int &p_nEnable, int &p_nStart, int &p_nEnd);
    int saveAppliedValues();
    void deleteSchemeFiles();
    void deleteParamSchemes();
    void writeLog(SafePointer<SensorLog> &p_log, const char *p_szTag, const char *p_szFormat,
                  va_list p_args);
};
