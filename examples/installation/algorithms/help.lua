function getAlgoName()
    return "getAlgorithmsHelpParam"
end

function getAlgorithmsHelpParam()
    return [[{"content": {"m_strTitle": "算法交易说明", "m_strText": "TWAP 在设定的时段内均匀拆单。"}}]]
end
