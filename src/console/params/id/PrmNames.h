// Parameter numbers by block, for the parameters the code refers to by name.
// A scene parameter's id is ScenePrmId::Make(block, index, sub, prm) with the
// number below as prm; a system parameter's id is SysPrmId(number).  The
// descriptor tables (PrmLayout*.cpp) hold every parameter's range and place.
#pragma once

#include "console/params/id/PrmId.h"

// The channel kinds: input channels (Ch) and the Aux, Main, MainC and Mtx
// buses use the same numbers.
enum ChPrm : int {
    kChPrmName = 0,          // 6 characters
    kChPrmColour = 1,
    kChPrmLink = 3,          // stereo link of the pair (Main has none)
    kChPrmPhase = 4,         // input channels
    kChPrmMute = 6,          // mute state, also set by mute and DCA groups
    kChPrmSolo = 7,
    kChPrmFader = 8,         // 0.1 dB, -32768 off
    kChPrmPan = 9,
    kChPrmHpfSw = 11,        // the high-pass filter (channels whose section mask has bit 2)
    kChPrmHpfFreq = 14,      // Hz
    kChPrmGateSw = 16,       // input channels
    kChPrmGateMode = 17,
    kChPrmCompSw = 39,
    kChPrmEqSw = 54,
    kChPrmEqBandType = 57,   // one element per band (4)
    kChPrmEqBandGain = 58,   // 0.1 dB
    kChPrmEqBandFreq = 59,   // Hz
    kChPrmEqBandQ = 60,      // hundredths
    kChPrmOutDynType = 62,   // output channels: 1 compressor, else limiter
    kChPrmMtxSendPan = 87,   // Aux: one element per matrix send (4)
    kChPrmLcrSw = 93,        // the send to the centre bus
    kChPrmMainSendA = 95,    // the two main-send switches kept exclusive while
    kChPrmMainSendB = 96,    // the centre bus and kSysPrmCentreSendLock are on
    kBusPrmDelayTime = 100,  // output delay in microseconds (0..400000)
    kBusPrmDelaySamples = 101,
    kChPrmLast = 101,        // the channel kinds' parameters are 0 to 101
};
constexpr int kChNameLength = 6;  // kChPrmName, and the names of the mute and DCA groups
constexpr int kChEqBands = 4;     // the elements of kChPrmEqBand*: 0 LO .. 3 HI

// The send parameters of a channel: one element per bus.
enum SendPrm : int {
    kChPrmAuxSendOn = 70,
    kChPrmAuxSendPoint = 71,  // 1 PRE EQ, 2 PRE FD, 3 POST FD
    kChPrmAuxSendLevel = 72,  // 0.1 dB, -32768 off
    kChPrmAuxSendPan = 73,
    kChPrmAuxSendPanLink = 74,  // the send pan follows the channel pan
    kChPrmMtxSendOn = 84,
    kChPrmMtxSendPoint = 85,
    kChPrmMtxSendLevel = 86,
    // kChPrmMtxSendPan (87) is with the channel parameters' names
    kChPrmMtxSendPanLink = 88,
};

// MAIN C (block MainC) and the MAIN it follows.
enum MainCPrm : int {
    kMainCPrmFollowsMain = 97,  // MAIN C follows the MAIN fader
    kMainPrmCentreRef = 98,     // Main and MainC: reference levels of the MAIN C offset
};

// Monitor (block Mon, in the system part).
enum MonPrm : int {
    kMonPrmLevel = 0,
    kMonPrmSource = 1,       // 15 + n: matrix n
    kMonPrmSoloLevel = 2,
    kMonPrmSoloMode = 3,     // 1: bus solo
    kMonPrmSoloExclusive = 4,
    kMonPrmInputAfl = 5,
    kMonPrmOutputAfl = 6,
    kMonPrmSoloOnFader = 7,
    kMonPrmDelayOn = 10,
    kMonPrmDelayTime = 11,   // microseconds
    kMonPrmDelaySamples = 12,
    kMonPrmTalkbackDim = 13, // follows the talkback switch while kMonPrmTalkbackLink is on
    kMonPrmDimLevel = 14,
    kMonPrmTalkbackLink = 15,
};
constexpr int kMonPrmCount = 16;  // the monitor's parameters are 0 to 15

// Talkback (block Tb).
enum TbPrm : int {
    kTbPrmSw = 4,
    kTbPrmInputPort = 5,     // -1 none
};

// Mute groups (MuteGrp) and DCA groups (DcaGrp).
enum GrpPrm : int {
    kGrpPrmMute = 3,         // the group's mute is on
    kDcaPrmSolo = 4,
    kDcaPrmLevel = 5,        // the DCA master's level (0.1 dB)
};

// Effect units (Fx) and GEQ units (Geq).
enum UnitPrm : int {
    kUnitPrmName = 0,        // 12 characters
    kUnitPrmAlgorithm = 1,   // Fx: algorithm (-1..18); Geq: GEQ type
    kUnitPrmValues = 2,      // algorithm parameters or band values, by element
    kFxPrmDualLink = 3,
    kFxPrmHalfSw = 4,        // Fx: the switches of the two halves, by element
    kGeqPrmSw = 4,
    kUnitPrmInsertPosition = 5,
    kUnitPrmPairLink = 8,    // units u and u XOR 1
};
constexpr int kUnitNameLength = 12;  // kUnitPrmName

// External inserts (ExtIns), patchbays (InPb, OutPb), input ports (InBrd),
// the memory recorder (MemRec) and tap tempo (Tempo).
enum MiscPrm : int {
    kExtInsPrmReturn = 0,
    kExtInsPrmSend = 1,
    kExtInsPrmOn = 2,
    kExtInsPrmPosition = 3,
    kPbPrmSource = 0,        // InPb: source of input patch c; OutPb: source of output port p
    kInBrdPrmKind = 0,       // the other InBrd parameters are the port's head-amp settings
    kMemRecPrmLevel = 1,     // two elements
    kTempoPrmBpm = 0,        // 0.1 BPM
    kTempoPrmSource = 1,     // 0 the tap key, 1 the other trigger
};
// Parameters of one-record blocks that several places use: the monitor's
// solo mode, MAIN C's following of MAIN, the talkback switch and port.
constexpr PrmId kMonSoloModeId = ScenePrmId::Make(kPrmBlockMon, 0, 0, kMonPrmSoloMode);
constexpr PrmId kMainCFollowsId = ScenePrmId::Make(kPrmBlockMainC, 0, 0, kMainCPrmFollowsMain);
constexpr PrmId kTalkbackSwId = ScenePrmId::Make(kPrmBlockTb, 0, 0, kTbPrmSw);
constexpr PrmId kTalkbackPortId = ScenePrmId::Make(kPrmBlockTb, 0, 0, kTbPrmInputPort);

// The tap tempo's record (block Tempo has one).
constexpr PrmId kTempoBpmId = ScenePrmId::Make(kPrmBlockTempo, 0, 0, kTempoPrmBpm);
constexpr PrmId kTempoSourceId = ScenePrmId::Make(kPrmBlockTempo, 0, 0, kTempoPrmSource);

// System parameters (block 0x17): the parameter number.
enum SysPrm : int {
    kSysPrmSamplingRate = 0,
    kSysPrmVeskUIMode = 1,
    kSysPrmChMuteSends = 2,       // a channel's mute also mutes its sends
    kSysPrmChMuteDirectOut = 3,   // ... and its direct out
    kSysPrmMeterOverLevel = 5,    // dB, -18..0
    kSysPrmMeterHoldTime = 6,     // 0-3: 1-4 s, 4: until cleared
    kSysPrmMeterPeakHold = 7,     // 0 off, 1 on
    kSysPrmMeterChPoint = 8,      // the metering point of the input channels
    kSysPrmMeterBusPoint = 9,     // the metering point of the buses
    kSysPrmMeterKind = 10,
    kSysPrmRecorderPlayMode = 11,
    // The global recall scope: 1 keeps the item out of every scene recall.
    kSysPrmSafeCh = 12,         // CH 1-32, element = channel
    kSysPrmSafeMain = 13,       // MAIN L/R, element 0-1
    kSysPrmSafeMainC = 14,      // MAIN C
    kSysPrmSafeAux = 15,        // AUX 1-8
    kSysPrmSafeMtx = 16,        // MTX 1-4
    kSysPrmSafeMuteGrp = 17,    // MUTE GROUP 1-4
    kSysPrmSafeDcaGrp = 18,     // DCA 1-8
    kSysPrmSafeFx = 19,         // FX1-4
    kSysPrmSafeGeq = 20,        // GEQ1-4
    kSysPrmSafeExtIns = 21,     // EXT FX1-4
    kSysPrmSafeInPb = 22,       // IN PATCH
    kSysPrmSafeOutPb = 23,      // OUT PATCH
    kSysPrmSafeInItem = 24,     // input-channel parameter classes, element = class
    kSysPrmSafeOutItem = 25,    // output-channel parameter classes, element = class
    kSysPrmRemoteTxSw = 26,       // copy = port, element = kind
    kSysPrmRemoteRxSw = 27,       // copy = port, element = kind
    kSysPrmMidiDeviceId = 28,
    kSysPrmMidiOutThru = 29,
    kSysPrmSciBaudRate = 30,
    kSysPrmDateFormat = 36,
    kSysPrmPreampEncoder = 37,    // not 0: the panel's PREAMP encoder edits the attenuator, not the gain
    kSysPrmDelayUnit = 38,        // -1: delays shown in samples
    kSysPrmLedIntensity = 39,
    kSysPrmLcdIntensity = 40,
    kSysPrmLcdContrast = 41,
    kSysPrmMainMuteLock = 42,
    kSysPrmGeqHalfStep = 43,      // GEQ gains step by half decibels
    kSysPrmCentreSendLock = 44,   // refuses the centre send, keeps the two main sends exclusive
    kSysPrmRecCtrlKind = 45,
    kSysPrmRecCtrlUseTransport = 46,
    kSysPrmLedBlackoutEnable = 49,
    kSysPrmLedBlackoutParts = 50, // 4 elements
    kSysPrmEngMonMac = 51,        // 6 elements
    kSysPrmEngMonMonitorOnly = 52,
    kSysPrmLoggedInAccount = 53,
    kSysPrmAllOutputsMute = 56,
    kSysPrmSendsOnFader = 57,
    kSysPrmMainCFaderTouched = 58,
    kSysPrmVeskLinkState = 59,
    kSysPrmSceneChanged = 65,
    kSysPrmEngMonSelect = 61,     // non-zero: the monitor takes the selected unit again
    kSysPrmEngMonTarget = 62,     // the unit the console's monitor follows: port << 8 | unit, -1 none
    kSysPrmEngMonDevId = 63,
    kSysPrmLedBlackout = 64,
    kSysPrmSceneUndoAvailable = 67,  // the console can undo its last scene recall
    kSysPrmMainC = 74,            // the MAIN C bus is on
    kSysPrmCentreAux = 75,        // the aux used as centre bus, -1 none
    kSysPrmQuilloMonitorSw = 76,
    kSysPrmQuilloMonitorAtt = 77,
    kSysPrmTestOutSource1 = 78,   // output sources the test presets patch (-1 none)
    kSysPrmTestOutSource2 = 79,
    kSysPrmLibFrameBytes = 80,    // data bytes of one library frame, less one
    kSysPrmTransferOption = 81,
    kSysPrmRecorderStatus = 82,   // one element per recorder unit
};

constexpr PrmId SysPrmId(int prm, int copy = 0, int element = 0)
{
    return ScenePrmId::Make(kPrmBlockSystem, copy, element, prm);
}

// User parameters (block 0x18): the group number.
enum UserPrm : int {
    kUserPrmCreationDate = 3,     // packed date word
    // The access switches (one element each, 0 forbidden, 1 allowed).
    kUserPrmChannelAccess = 4,    // by channel slot: CH 0..31, MAIN L/R 32/33, MAIN C 34, AUX 35.., MTX 43..
    kUserPrmInputSections = 5,    // input-channel sections
    kUserPrmOutputSections = 6,   // output-channel sections
    kUserPrmFxAccess = 7,         // by effect unit
    kUserPrmGeqAccess = 8,        // by GEQ unit
    kUserPrmExtInsAccess = 9,     // by external insert
    kUserPrmMuteGrpAccess = 10,
    kUserPrmDcaGrpAccess = 11,
    kUserPrmFunctions = 12,       // function switches
    kUserPrmLayerAccess = 13,     // by fader layer
    kUserPrmStripSlots = 15,      // the user's strip assignment, a channel slot per element
    kUserPrmConfirm = 19,         // confirmations, by UserConfirm element
    kUserPrmSelectWithSolo = 20,
    kUserPrmSelectWithLayer = 21,
    kUserPrmHomeScreen = 22,      // 1: the meter screen
    kUserPrmChDisplayWithSelect = 23,
    kUserPrmDcaSelectOpens = 25,  // a DCA strip's SEL key opens DCA GROUP
    kUserPrmMainFaderSofMaster = 26,
    kUserPrmAuxLayerMtx = 30,     // the AUX layer shows MTX (1) or DCA strips; not in the user record (reads 0)
};

// The elements of kUserPrmConfirm: ask before a store or recall (scenes and
// libraries) or a patchbay change.
enum UserConfirm : int {
    kUserConfirmStore = 0,
    kUserConfirmRecall = 1,
    kUserConfirmPatchbay = 2,
};

// The elements of kUserPrmFunctions that the patchbays ask for.
enum UserFunction : int {
    kUserFuncInPatchbay = 1,
    kUserFuncOutPatchbay = 2,
};

constexpr PrmId UserPrmId(int group, int element = 0)
{
    return ScenePrmId::Make(kPrmBlockUser, 0, element, group);
}

// Network parameters (block 0x1A): the type.  The index byte names the
// interface: 0 the wireless one, 1 the wired one.
enum NetPrm : int {
    kNetPrmEnable = 0,
    kNetPrmDHCP = 1,
    kNetPrmAddress = 2,        // four bytes each: IP address, subnet mask (3), gateway (4)
    kNetPrmAdHoc = 5,          // non-zero: the console is its own access point
    kNetPrmAdHocGroup = 7,
    kNetPrmAdHocKey = 9,       // five characters; empty: the device makes one up
    kNetPrmDeviceNumber = 10,  // one for both interfaces, added to the console's network name
    kNetPrmStatus = 11,        // -1 no device, 1 connecting, 2 connected (memory only)
};
constexpr int kNetInterfacePrmCount = 10;  // types 0 to 9 belong to each interface
constexpr int kNetAdHocKeyLength = 5;      // kNetPrmAdHocKey's characters

enum NetInterface : int {
    kNetInterfaceWLan = 0,
    kNetInterfaceLan = 1,
};

constexpr PrmId NetPrmId(int type, int netInterface = kNetInterfaceWLan, int element = 0)
{
    return ScenePrmId::Make(kPrmBlockNet, netInterface, element, type);
}
