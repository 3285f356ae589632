# The member page "会员管理" and its side panel.
target_sources(oxamain_members PRIVATE)
